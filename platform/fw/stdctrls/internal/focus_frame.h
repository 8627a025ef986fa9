#pragma once

// The standard controls whose widget shows no caret (a drop-down list, a scroll bar, a track bar)
// show the keyboard focus as the platform's own controls do: a frame of dots that invert what is
// under them. The widget never has Qt's focus (the control's window has it); it learns of the
// focus from the focus events its control hands it (THostedWidget::ShowFocus).

#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace stdctrls_internal {

/// Inverts every other pixel of the rectangle's edges, starting at its top left corner, as the
/// platform's focus rectangle does.
void PaintFocusFrame(QWidget &Widget, const QRect &Frame);

/// A widget class that draws the focus frame over its own picture while its control has the
/// focus. FrameRect says where; an empty rectangle draws none.
template<class TQtWidget>
class TFocusFramed : public TQtWidget
{
public:
    using TQtWidget::TQtWidget;

    bool ShowsFocus() const { return FShowsFocus; }

protected:
    virtual QRect FrameRect() const { return this->rect().adjusted(1, 1, -1, -1); }

    void focusInEvent(QFocusEvent *Event) override
    {
        FShowsFocus = true;
        TQtWidget::focusInEvent(Event);
        this->update();
    }
    void focusOutEvent(QFocusEvent *Event) override
    {
        FShowsFocus = false;
        TQtWidget::focusOutEvent(Event);
        this->update();
    }
    void paintEvent(QPaintEvent *Event) override
    {
        TQtWidget::paintEvent(Event);
        if (FShowsFocus) {
            PaintFocusFrame(*this, FrameRect());
        }
    }

private:
    bool FShowsFocus = false;
};

} // namespace stdctrls_internal
