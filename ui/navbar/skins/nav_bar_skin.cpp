/*
 * Looks up a built-in skin by name in the resource table and hands its bytes to the stream reader
 * inherited from the base skin. Loading and the existence test share one linear search that
 * ignores letter case, so they agree on which names exist.
 */
#include "ui/navbar/skins/nav_bar_skin.h"

#include "ui/navbar/skins/nav_bar_skin_resources.h"

namespace {

const TqxNavBarSkinResource *FindResource(const QString &AName)
{
    Integer count = 0;
    const TqxNavBarSkinResource *resources = NavBarSkinResources(count);
    for (Integer i = 0; i < count; ++i) {
        if (AName.compare(QLatin1String(resources[i].Name), Qt::CaseInsensitive) == 0) {
            return &resources[i];
        }
    }
    return nullptr;
}

} // namespace

TqxNavBarSkin::TqxNavBarSkin(const QString &AName, bool ALoadNow)
    : TqxSkin(AName)
{
    if (ALoadNow) {
        LoadFromResource();
    }
}

void TqxNavBarSkin::LoadFromResource()
{
    const TqxNavBarSkinResource *resource = FindResource(Name());
    if (resource == nullptr) {
        throw EqxSkin(QStringLiteral("Skin resource \"%1\" not found").arg(Name()));
    }
    TMemoryStream stream;
    stream.WriteBuffer(resource->Data, resource->Size);
    // Writing leaves the position behind the last byte, so reading has to start again from the
    // front.
    stream.SetPosition(0);
    LoadFromStream(&stream);
}

bool TqxNavBarSkin::ResourceExists(const QString &AName)
{
    return FindResource(AName) != nullptr;
}
