#pragma once

#include <QWidget>

namespace qv
{

// The splash window's progress bar: a white strip with a short text in which
// a black box grows from the left over 40 steps; the covered part of the text
// shows white on black.
class FloodBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kScaleWidth = 40;

    explicit FloodBar(QWidget* parent = nullptr);

    // Starts an empty bar that will print `text`.
    void reset(const QString& text);
    // Fills the bar up to `progress` fortieths; a value above 40 changes nothing.
    void setProgress(double progress);
    void clear();

    const QString& text() const { return text_; }
    double progress() const { return progress_; }
    // The x of the printed text in pixels (negative when wider than the bar).
    int textLeft() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    double progress_ = 0;
    bool showText_ = false;
};

} // namespace qv
