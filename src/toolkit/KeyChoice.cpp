/*
 * Turns key presses in an item view into the callback a click on a row would run. An event filter
 * sees each key before the view does: Enter is answered on the spot, other keys go on to the view
 * and are judged afterwards by a queued call. The filter is the view's child, so it lasts as long
 * as the view.
 */
#include "KeyChoice.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>

namespace qv
{

namespace
{

class KeyChooser : public QObject
{
public:
    KeyChooser(QAbstractItemView* view, std::function<QString()> current,
               std::function<void()> choose)
        : QObject(view), view_(view), current_(std::move(current)), choose_(std::move(choose))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != view_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        if ((press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) &&
            !(press->modifiers() & ~Qt::KeypadModifier)) {
            // With no current row, Enter chooses nothing but is still swallowed.
            if (!current_().isEmpty())
                choose_();
            return true;
        }
        // The row is compared once the view has answered the key; choosing
        // may build the view's rows anew, so rows are compared by name.
        const QString before = current_();
        QMetaObject::invokeMethod(
            this,
            [this, before] {
                const QString now = view_ ? current_() : QString();
                // Down on the last row leaves the name as it was, so nothing runs; two rows
                // sharing a name would count as one.
                if (!now.isEmpty() && now != before)
                    choose_();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QAbstractItemView> view_;
    std::function<QString()> current_;
    std::function<void()> choose_;
};

} // namespace

void ChooseWithKeys(QAbstractItemView* view, std::function<QString()> current,
                    std::function<void()> choose)
{
    if (!view)
        return;
    view->installEventFilter(new KeyChooser(view, std::move(current), std::move(choose)));
}

} // namespace qv
