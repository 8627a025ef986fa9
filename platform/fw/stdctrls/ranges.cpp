#include "platform/fw/stdctrls/ranges.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/stdctrls/internal/focus_frame.h"
#include "platform/win/virtual_keys.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace {

// The range controls' own report codes.
constexpr Word RangeScrolled = 1;
constexpr Word RangeMoved = 2;

TScrollCode ScrollCodeOf(int Action)
{
    switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return scLineDown;
    case QAbstractSlider::SliderSingleStepSub:
        return scLineUp;
    case QAbstractSlider::SliderPageStepAdd:
        return scPageDown;
    case QAbstractSlider::SliderPageStepSub:
        return scPageUp;
    case QAbstractSlider::SliderToMinimum:
        return scTop;
    case QAbstractSlider::SliderToMaximum:
        return scBottom;
    case QAbstractSlider::SliderMove:
        return scTrack;
    default:
        return scPosition;
    }
}

} // namespace

// ---- TProgressBar ----

TProgressBar::TProgressBar(TComponent *AOwner)
    : TWidgetControl(AOwner)
{
    SetBounds(Left(), Top(), 150, 16);
}

QWidget *TProgressBar::CreateWidget()
{
    auto *bar = new QProgressBar();
    bar->setTextVisible(false);
    bar->setRange(FMin, FMax);
    bar->setValue(FPosition);
    return bar;
}

void TProgressBar::Show()
{
    auto *bar = static_cast<QProgressBar *>(Widget());
    bar->setRange(FMin, std::max(FMin, FMax));
    bar->setValue(FPosition);
}

void TProgressBar::SetMin(Integer Value)
{
    FMin = Value;
    FPosition = std::max(FPosition, FMin);
    Show();
}

void TProgressBar::SetMax(Integer Value)
{
    FMax = Value;
    FPosition = std::min(FPosition, std::max(FMin, FMax));
    Show();
}

void TProgressBar::SetPosition(Integer Value)
{
    FPosition = std::clamp(Value, FMin, std::max(FMin, FMax));
    Show();
}

void TProgressBar::StepBy(Integer Delta)
{
    SetPosition(FPosition + Delta);
}

void TProgressBar::StepIt()
{
    if (FMax <= FMin) {
        return;
    }
    Int64 next = Int64(FPosition) + FStep;
    if (next > FMax) {
        // As the platform's bar does: the position runs round from the minimum.
        next = (next - FMin) % (Int64(FMax) - FMin) + FMin;
    }
    SetPosition(static_cast<Integer>(next));
}

// ---- TScrollBar ----

TScrollBar::TScrollBar(TComponent *AOwner)
    : TWidgetControl(AOwner)
{
    SetTabStop(true);
    SetBounds(Left(), Top(), 121, 17);
}

QWidget *TScrollBar::CreateWidget()
{
    auto *bar = new stdctrls_internal::TFocusFramed<QScrollBar>(
        FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
    bar->setRange(FMin, FMax);
    bar->setValue(FPosition);
    bar->setPageStep(std::max(FPageSize, FLargeChange));
    bar->setSingleStep(FSmallChange);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar](int Action) {
        if (Quiet() || Action == QAbstractSlider::SliderNoAction) {
            return;
        }
        FScrollCode = ScrollCodeOf(Action);
        FScrollPos = bar->sliderPosition();
        Notify(RangeScrolled);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar] {
        if (Quiet()) {
            return;
        }
        FScrollCode = scPosition;
        FScrollPos = bar->sliderPosition();
        Notify(RangeScrolled);
    });
    return bar;
}

void TScrollBar::Show()
{
    auto *bar = static_cast<QScrollBar *>(Widget());
    TQuietScope quiet(this);
    bar->setRange(FMin, FMax);
    bar->setValue(FPosition);
    bar->setPageStep(std::max({FPageSize, FLargeChange, 1}));
    bar->setSingleStep(std::max(FSmallChange, 1));
}

void TScrollBar::SetKind(TScrollBarKind Value)
{
    if (FKind == Value) {
        return;
    }
    FKind = Value;
    static_cast<QScrollBar *>(Widget())->setOrientation(Value == sbHorizontal ? Qt::Horizontal
                                                                              : Qt::Vertical);
    if (!IsLoading()) {
        SetBounds(Left(), Top(), Height(), Width());
    }
}

void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax)
{
    if (AMax < AMin) {
        throw CreateRes<EInvalidOperation>(SScrollBarRange);
    }
    APosition = std::clamp(APosition, AMin, AMax);
    const bool moved = APosition != FPosition;
    FMin = AMin;
    FMax = AMax;
    FPosition = APosition;
    Show();
    if (moved && !IsLoading()) {
        Change();
    }
}

void TScrollBar::SetPageSize(Integer Value)
{
    if (Value < 0 || Value > FMax - FMin + 1) {
        throw CreateRes<EInvalidOperation>(SScrollBarRange);
    }
    FPageSize = Value;
    Show();
}

void TScrollBar::SetSmallChange(Integer Value)
{
    FSmallChange = Value;
    Show();
}

void TScrollBar::SetLargeChange(Integer Value)
{
    FLargeChange = Value;
    Show();
}

void TScrollBar::Change()
{
    OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, Integer &ScrollPos)
{
    OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::DoScroll(TScrollCode ScrollCode, Integer ScrollPos)
{
    TControlGuard guard(this);
    Scroll(ScrollCode, ScrollPos);
    if (!guard.Alive()) {
        return;
    }
    // The widget may have moved on its own; the control's position decides what it shows.
    Show();
    SetPosition(ScrollPos);
}

void TScrollBar::WidgetNotify(Word Code)
{
    if (Code == RangeScrolled) {
        DoScroll(FScrollCode, FScrollPos);
    }
}

bool TScrollBar::ForwardToWidget(TMessage &Message)
{
    if (Message.Msg != WM_KEYDOWN) {
        // Keys other than the scrolling ones are not the bar's.
        return Message.Msg == WM_KEYUP || Message.Msg == WM_CHAR
                   ? false
                   : TWidgetControl::ForwardToWidget(Message);
    }
    // The platform's scroll bar keys: left and up scroll back, right and down forward.
    const Int64 position = FPosition;
    switch (Message.WParam) {
    case VK_LEFT:
    case VK_UP:
        DoScroll(scLineUp, static_cast<Integer>(std::max<Int64>(FMin, position - FSmallChange)));
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        DoScroll(scLineDown, static_cast<Integer>(std::min<Int64>(FMax, position + FSmallChange)));
        return true;
    case VK_PRIOR:
        DoScroll(scPageUp, static_cast<Integer>(std::max<Int64>(FMin, position - FLargeChange)));
        return true;
    case VK_NEXT:
        DoScroll(scPageDown, static_cast<Integer>(std::min<Int64>(FMax, position + FLargeChange)));
        return true;
    case VK_HOME:
        DoScroll(scTop, FMin);
        return true;
    case VK_END:
        DoScroll(scBottom, FMax);
        return true;
    default:
        return false;
    }
}

// ---- TTrackBar ----

TTrackBar::TTrackBar(TComponent *AOwner)
    : TWidgetControl(AOwner)
{
    SetTabStop(true);
    SetBounds(Left(), Top(), 150, 45);
}

QWidget *TTrackBar::CreateWidget()
{
    auto *slider = new stdctrls_internal::TFocusFramed<QSlider>(
        FOrientation == trHorizontal ? Qt::Horizontal : Qt::Vertical);
    QObject::connect(
        slider, &QAbstractSlider::valueChanged, slider, [this] { Notify(RangeMoved); });
    return slider;
}

void TTrackBar::Show()
{
    auto *slider = static_cast<QSlider *>(Widget());
    TQuietScope quiet(this);
    slider->setRange(FMin, std::max(FMin, FMax));
    slider->setValue(FPosition);
    slider->setPageStep(std::max(FPageSize, 1));
    slider->setSingleStep(std::max(FLineSize, 1));
    slider->setTickInterval(std::max(FFrequency, 1));
    if (FTickStyle == tsNone) {
        slider->setTickPosition(QSlider::NoTicks);
    } else if (FTickMarks == tmBoth) {
        slider->setTickPosition(QSlider::TicksBothSides);
    } else if (FTickMarks == tmTopLeft) {
        slider->setTickPosition(QSlider::TicksAbove);
    } else {
        slider->setTickPosition(QSlider::TicksBelow);
    }
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value)
{
    if (FOrientation == Value) {
        return;
    }
    FOrientation = Value;
    static_cast<QSlider *>(Widget())->setOrientation(Value == trHorizontal ? Qt::Horizontal
                                                                           : Qt::Vertical);
    if (!IsLoading()) {
        SetBounds(Left(), Top(), Height(), Width());
    }
}

void TTrackBar::SetMin(Integer Value)
{
    FMin = Value;
    if (FMax < FMin) {
        FMax = FMin;
    }
    SetPosition(std::max(FPosition, FMin));
    Show();
}

void TTrackBar::SetMax(Integer Value)
{
    FMax = Value;
    if (FMin > FMax) {
        FMin = FMax;
    }
    SetPosition(std::min(FPosition, FMax));
    Show();
}

void TTrackBar::SetPosition(Integer Value)
{
    Value = std::clamp(Value, FMin, std::max(FMin, FMax));
    if (Value == FPosition) {
        return;
    }
    FPosition = Value;
    Show();
    if (!IsLoading()) {
        Changed();
    }
}

void TTrackBar::SetFrequency(Integer Value)
{
    FFrequency = Value;
    Show();
}

void TTrackBar::SetPageSize(Integer Value)
{
    FPageSize = Value;
    Show();
}

void TTrackBar::SetLineSize(Integer Value)
{
    FLineSize = Value;
    Show();
}

void TTrackBar::SetTickStyle(TTickStyle Value)
{
    FTickStyle = Value;
    Show();
}

void TTrackBar::SetTickMarks(TTickMark Value)
{
    FTickMarks = Value;
    Show();
}

void TTrackBar::Changed()
{
    OnChange(this);
}

void TTrackBar::WidgetNotify(Word Code)
{
    if (Code == RangeMoved) {
        SetPosition(static_cast<QSlider *>(Widget())->value());
    }
}
