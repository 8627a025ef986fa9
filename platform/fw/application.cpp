#include "platform/fw/application.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/icon.h"
#include "platform/fw/message_box.h"
#include "platform/win/folders.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_core.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// Exceptions that escape a handler called from Qt's event loop end here.
void ReportToApplication(std::exception_ptr exception)
{
    Application->HandleException(nullptr, exception);
}

TApplication *CreateApplication()
{
    auto *application = new TApplication(nullptr); // lives for the whole run
    SetDispatchExceptionHandler(&ReportToApplication);
    return application;
}

} // namespace

TApplication *Application = CreateApplication();

TApplicationInstance::TApplicationInstance(int &Argc, char **Argv)
    : FInstance(std::make_unique<QApplication>(Argc, Argv))
{}

TApplicationInstance::~TApplicationInstance() = default;

TApplication::TApplication(TComponent *AOwner)
    : TComponent(AOwner)
    , FIcon(std::make_unique<TIcon>())
{
    FIcon->OnChange = TNotifyEvent(this, &TApplication::IconChanged);
}

TApplication::~TApplication() = default;

QString TApplication::Title() const
{
    if (!FTitle.isEmpty()) {
        return FTitle;
    }
    return QFileInfo(ExeName()).completeBaseName();
}

QString TApplication::ExeName() const
{
    return ParamStr(0);
}

void TApplication::SetIcon(TIcon *Value)
{
    FIcon->Assign(Value);
}

void TApplication::IconChanged(TObject *)
{
    framework_bridge::SetApplicationWindowIcon(FIcon->Handle());
}

TApplicationInstance TApplication::Initialize(int &Argc, char **Argv)
{
    if (QCoreApplication::instance() != nullptr) {
        throw EInvalidOperation(QStringLiteral("The application is already initialized"));
    }
    return TApplicationInstance(Argc, Argv);
}

bool TApplication::ProcessMessage()
{
    MSG message;
    if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    }
    if (message.message == WM_QUIT) {
        FTerminated = true;
    } else {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return true;
}

void TApplication::ProcessMessages()
{
    // Qt delivers what is waiting: input, timers, sockets and the wake-ups that dispatch posted
    // messages in order. What was posted meanwhile (and a quit request) is then taken here.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    while (ProcessMessage()) {
    }
}

void TApplication::HandleMessage()
{
    if (!ProcessMessage()) {
        Idle();
    }
}

void TApplication::Idle()
{
    bool done = true;
    try {
        OnIdle(this, done);
        if (done) {
            // A copy: a handler may add or remove handlers.
            const auto handlers = FIdleHandlers;
            for (const auto &[key, handler] : handlers) {
                handler();
            }
        }
    } catch (...) {
        HandleException(this);
    }
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::processEvents(done ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

void TApplication::Run()
{
    FRunning = true;
    while (!FTerminated) {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    }
    FRunning = false;
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

void TApplication::HandleException(TObject *Sender)
{
    HandleException(Sender, std::current_exception());
}

void TApplication::HandleException(TObject *Sender, std::exception_ptr E)
{
    if (!E) {
        return;
    }
    const auto report = [&](Exception &e) {
        if (OnException.Assigned()) {
            OnException(Sender, e);
        } else {
            ShowException(e);
        }
    };
    // An exception of another family is reported through a stand-in with its text.
    try {
        std::rethrow_exception(E);
    } catch (const EAbort &) {
        return;
    } catch (Exception &e) {
        report(e);
    } catch (const std::exception &e) {
        Exception standIn(QString::fromUtf8(e.what()));
        report(standIn);
    } catch (...) {
        Exception standIn(QStringLiteral("Unknown exception"));
        report(standIn);
    }
}

void TApplication::ShowException(const Exception &E)
{
    QString text = E.Message();
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        text += QLatin1Char('.');
    }
    MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

Integer TApplication::MessageBox(const QString &Text, const QString &Caption, UINT Flags)
{
    return ::MessageBox(nullptr, Text, Caption, Flags);
}

void TApplication::AddIdleHandler(const void *Key, std::function<void()> Handler)
{
    FIdleHandlers.emplace_back(Key, std::move(Handler));
}

void TApplication::RemoveIdleHandler(const void *Key)
{
    std::erase_if(FIdleHandlers, [Key](const auto &entry) { return entry.first == Key; });
}
