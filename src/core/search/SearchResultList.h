#pragma once

#include <QIcon>
#include <QList>
#include <QSet>
#include <QTreeWidget>
#include <vector>

namespace qv
{

// The list in report form that receives the lines of a free-text search. A
// line carries a key that says which window and page show its record; a key
// stands at most once in the list, as in the keyed list the search was built
// around. Lines are handed to the view in batches, so that a search with many
// hits does not redraw the list once per hit.
class SearchResultList : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int IconRole = Qt::UserRole + 2;

    explicit SearchResultList(QWidget* parent = nullptr);
    ~SearchResultList() override;

    // The small icons by 1-based number (the list's image list).
    void setImageList(const QList<QIcon>& icons) { icons_ = icons; }
    const QList<QIcon>& imageList() const { return icons_; }

    bool containsKey(const QString& key) const { return keys_.contains(key); }

    // Queues a line: the item text, the small icon, the first sub-item and,
    // when `parentKey` is given, the second. Answers false (and adds nothing)
    // when a line with the same key is in the list already.
    bool addLine(const QString& key, const QString& text, int icon, const QString& caption,
                 const QString* parentKey);
    // Shows the queued lines.
    void flushLines();

    // The number of lines, those still queued included.
    int lineCount() const { return topLevelItemCount() + int(pending_.size()); }

    static QString lineKey(const QTreeWidgetItem* item);
    QTreeWidgetItem* findLine(const QString& key) const;

private:
    void forgetRows(int first, int last);

    QList<QIcon> icons_;
    QSet<QString> keys_;
    std::vector<QTreeWidgetItem*> pending_;
};

} // namespace qv
