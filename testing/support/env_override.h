#pragma once

// Sets (or unsets, with a null value) an environment variable for the life of the object and
// restores the earlier state afterwards.

#include <QByteArray>
#include <QtGlobal>

namespace testing_support {

class TEnvOverride
{
public:
    TEnvOverride(const char *Name, const QByteArray &Value)
        : FName(Name)
        , FHad(qEnvironmentVariableIsSet(Name))
        , FOld(qgetenv(Name))
    {
        qputenv(FName, Value);
    }
    TEnvOverride(const char *Name, std::nullptr_t)
        : FName(Name)
        , FHad(qEnvironmentVariableIsSet(Name))
        , FOld(qgetenv(Name))
    {
        qunsetenv(FName);
    }
    ~TEnvOverride()
    {
        if (FHad) {
            qputenv(FName, FOld);
        } else {
            qunsetenv(FName);
        }
    }
    TEnvOverride(const TEnvOverride &) = delete;
    TEnvOverride &operator=(const TEnvOverride &) = delete;

private:
    const char *FName;
    bool FHad;
    QByteArray FOld;
};

} // namespace testing_support
