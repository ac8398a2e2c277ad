#pragma once

#include <QPlainTextEdit>

namespace qv {

// A multi-line text box with a maximum length and a vertical scroll bar.
// Enter makes a new line in it (the window's default button does not take
// it); Tab moves on to the next input.
class MemoInput : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed USER true)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    explicit MemoInput(QWidget* parent = nullptr);

    void setCaption(const QString& caption);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    // 0 for no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);

signals:
    void changed();

private:
    void enforceMaxLength();

    int maxLength_ = 0;
    bool trimming_ = false;
};

} // namespace qv
