#pragma once

#include "core/style/RowList.h"

#include <QIcon>
#include <QList>
#include <QSet>
#include <vector>

namespace qv
{

// The list in report form that receives the lines of a free-text search. A
// line carries a key that says which window and page show its record; a key
// stands at most once in the list, as in the keyed list the search was built
// around. Lines are handed to the view in batches, so that a search with many
// hits does not redraw the list once per hit. Its columns: the item's text,
// the table's caption and the parent's key.
class SearchResultList : public RowListView
{
    Q_OBJECT

public:
    explicit SearchResultList(QWidget* parent = nullptr);

    // The small icons by 1-based number (the list's image list).
    void setImageList(const QList<QIcon>& icons);
    const QList<QIcon>& imageList() const { return icons_; }

    bool containsKey(const QString& key) const { return keys_.contains(key); }

    // Queues a line: the item text, the small icon, the first sub-item and,
    // when `parentKey` is given, the second. Answers false (and adds nothing)
    // when a line with the same key is in the list already.
    bool addLine(const QString& key, const QString& text, int icon, const QString& caption,
                 const QString* parentKey);
    // Shows the queued lines.
    void flushLines();
    // Every line goes, the queued ones too.
    void clear();

    // The number of lines, those still queued included.
    int lineCount() const { return rows()->size() + int(pending_.size()); }

    // The key of a shown line, and the shown line with a key (-1).
    QString lineKey(int row) const { return rows()->key(row); }
    int findLine(const QString& key) const { return rows()->findKey(key); }
    // The current line when it is also selected; -1.
    int chosenLine() const;

private:
    QList<QIcon> icons_;
    QSet<QString> keys_;
    std::vector<RowListRow> pending_;
};

} // namespace qv
