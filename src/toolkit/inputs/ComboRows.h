#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

namespace qv
{

class RowListModel;

// A drop-down's rows from one table (or one table joined to another for
// its condition): each row a key and the text it shows, in the order of
// that text.
struct ComboTableList {
    QString table;     // what "from" takes
    QString keyColumn; // the key, as the statement names it
    QString textColumn;
    // The text is made in SQL from the table's columns (a user's name), not
    // one of them.
    bool textMadeInSql = false;
    QString condition; // without "where"; empty for every row
    // The joined table's column the key is joined to; empty for none.
    QString joinedKey;
    // The statement's order: by the key, or else by the text; downwards.
    bool byKey = false;
    bool descending = false;
    // A record-number list: rows without a text show `untitled` and stay;
    // a pick list leaves them out.
    bool recordNumbers = false;
    QString untitled;
    // The first row's text and key: the blank row that stands for no value.
    QString blankText;
    QString blankKey;
};

// The rows of a drop-down read from a table as they are shown: the blank
// row first, then the table's rows read a page at a time (RowListModel over
// an SqlRowSource, counted on in steps while the program is idle), so that
// a list of a million rows costs what one of a thousand does. A stored
// value whose place in the list is not known yet (it would take counting
// the rows before it) stands after the list's rows, read alone by its key,
// until the list's marks reach it (placeFound()).
class ComboRows : public QAbstractListModel
{
    Q_OBJECT

public:
    // The roles the combo's rows answer besides the display text.
    static constexpr int ShownRole = Qt::UserRole + 1;
    static constexpr int KeyRole = Qt::UserRole + 2;

    // Counts the list's first rows; a failed read throws.
    explicit ComboRows(ComboTableList list, QObject* parent = nullptr);
    ~ComboRows() override;

    // Whether the display text is the key (a record-number list).
    void setKeyShown(bool on);

    // The row of a key: its place when it is known at once (held, or
    // within the marks), else a row after the list's that stands for it,
    // read alone; -1 when the list has no such row. A few such rows are
    // kept, the row `keep` (the one shown) among them.
    int rowOfKey(const QString& key, int keep = -1);
    // The key of the first row (in the list's order) that shows the text;
    // empty when none does.
    QString keyOfText(const QString& text) const;
    // The first row from `start` on (after it with `skipStart`), then from
    // the top, whose text (the key in a record-number list) begins with the
    // letters, without regard to case; -1. Found in the database, by one
    // look in the text's index while the list is still counted or marked.
    int findPrefix(const QString& prefix, int start, bool skipStart);

    // The first row standing after the list's rows for a row whose place
    // is not known yet; -1.
    int heldRow() const;
    int heldRows() const { return int(held_.size()); }
    // Drops such a row (its row was placed).
    void dropHeld(int row);

    const ComboTableList& list() const { return list_; }
    const RowListModel* rows() const { return rows_; }

    // The row the combo shows: followed by its record's key, not its place.
    // Until the list is counted again after another user's change, a read
    // that finds another record at that place still gives the one chosen,
    // so that the combo neither shows nor stores a neighbour.
    void hold(int row);
    // The open list's highlighted row, held as the chosen one is: Enter
    // picks the record the user reached, not one another user's change put
    // at its place.
    void highlight(int row);
    // After rows were read (a paint): a read that met another user's change
    // has the list counted again, the held row going back to its record.
    void afterReading();
    // The open list drew its rows: a long list counts on from now. Until
    // then, or until a record is held, it is counted no further than its
    // first rows.
    void listShown();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Matches looked for in the database, not over every row: Qt's combo
    // looks for a typed record number this way.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

signals:
    // A held row's place in the list is known now: that row.
    void placeFound(int held, int row);
    // The list, counted again, no longer has the record the combo held
    // (another user deleted it): the combo stands on the blank row.
    void chosenGone(const QString& key);

private:
    struct Held {
        QString key;
        QString text;
    };
    // Where a row the combo or its open list holds on to stood before the
    // list's rows were placed again: the blank row, one of the list's own
    // rows (followed by the list itself), or the n-th held row.
    struct HeldOnTo {
        QModelIndex was;
        QPersistentModelIndex own;
        int held = -1;
    };
    void holdOnThroughLayout();
    void followThroughLayout();
    QString keyLiteral(const QString& key) const;
    // The key's place among the list's rows when it is known without
    // counting the rows before it; -1 when the list has no such row.
    std::optional<int> knownPlace(const QString& key) const;
    QString where(const QString& more) const;
    QString shownText(const QString& text) const;
    void lookForPlace();
    void countWhenIdle();
    // The list's own rows' part of the find while they are counted.
    int findWhileCounting(const QString& prefix, int start, bool skipStart);
    int ownRows() const;
    // The list holds the chosen and the highlighted rows on their records.
    void holdPlaces();

    ComboTableList list_;
    RowListModel* rows_ = nullptr;
    bool keyShown_ = false;
    bool numericKey_ = false;
    std::vector<Held> held_;
    std::vector<HeldOnTo> heldOnTo_;
    struct Chosen {
        QPersistentModelIndex own; // among the list's own rows
        QString key;
        QString text;
    };
    Chosen chosen_;
    QPersistentModelIndex highlighted_; // among the list's own rows
    // The chosen row's place before the list's rows were placed again.
    int chosenWas_ = -1;
    static constexpr std::size_t kMostHeld = 4;
    QTimer placeTimer_;
};

// The list a statement gives when it is a plain list of one table's rows:
// "select <key>, <text> from <table> [where <condition>] [order by ...]",
// the table alone or joined to one other; none for any other statement.
std::optional<ComboTableList> TableListOf(const QString& statement);

} // namespace qv
