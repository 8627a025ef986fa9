#pragma once

// The widget of a visual window. It shows the window's back buffer (or its layered picture) and
// turns the widget's own events (size, move, show, close, focus, activation, dropped files)
// into the window's messages. Mouse and key input is translated by the application event filter
// before it reaches the widget.

#include <QWidget>

namespace window_internal {

class TVisualWindow;

class TWindowWidget final : public QWidget
{
public:
    TWindowWidget(TVisualWindow *window, QWidget *parent, Qt::WindowFlags flags);
    ~TWindowWidget() override;

    /// The window, or null once the window has let go of the widget.
    TVisualWindow *Window() const { return FWindow; }
    void Detach() { FWindow = nullptr; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SystemGeometryChanged();
    void DropEvent(QEvent *event);

    TVisualWindow *FWindow;
};

/// The window of a widget: the window of the nearest widget of ours at or above it.
TVisualWindow *WindowOfWidget(QWidget *widget);

} // namespace window_internal
