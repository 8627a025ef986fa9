#pragma once

// Root of every exception the program raises. It carries the user-visible message text.

#include <QString>

#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(QString message)
        : FMessage(std::move(message))
        , FUtf8(FMessage.toUtf8())
    {}
    ~Exception() override = default;

    const QString &Message() const { return FMessage; }
    /// Handlers may reword a message before passing the exception on.
    void SetMessage(QString message)
    {
        FMessage = std::move(message);
        FUtf8 = FMessage.toUtf8();
    }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};
