#pragma once

#include <QFont>
#include <QWidget>

namespace qv
{

// The options dialog's sample box: the word "Sample" in the chosen font,
// centred, in the box's own text colour.
class SampleBox : public QWidget
{
    Q_OBJECT
public:
    explicit SampleBox(QWidget* parent = nullptr);

    const QFont& sampleFont() const { return sampleFont_; }
    void setSampleFont(const QFont& font);
    // Empties the box until the next drawing.
    void clear();
    // Draws the word again in the sample font.
    void draw();

    // Where the word's top-left corner goes: half the inner size less half
    // the text's size, each halving truncated.
    QPoint samplePosition() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont sampleFont_;
    bool drawn_ = false;
};

} // namespace qv
