// Feeds arbitrary bytes to the skin stream reader. Every input must end in a loaded skin or one
// of the reading errors; a skin that loads must answer its frame queries, draw each element,
// bind to the skin information and write a stream that reads back. The sanitizers report
// anything else.

#include "platform/fw/base_exception.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/streams.h"
#include "ui/navbar/skins/skin.h"
#include "ui/navbar/skins/skin_info.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

/// Queries every frame and draws every element into a small bitmap.
void QueryFrames(TqxSkin *ASkin)
{
    TBitmap target(16, 12, pf24bit);
    for (Integer g = 0; g < ASkin->GroupCount(); ++g) {
        TqxSkinControlGroup *group = ASkin->Group(g);
        for (Integer e = 0; e < group->Count(); ++e) {
            TqxSkinElement *element = group->Element(e);
            for (TqxSkinImage *image : {element->Image(), element->Glyph()}) {
                (void)image->GetFrameRect(0, image->AdjustState(esPressed));
            }
            element->Draw(target.Canvas()->Handle(), TRect{1, 1, 15, 11}, esHot, 0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream stream;
    stream.Write(data, static_cast<Integer>(size));
    stream.SetPosition(0);
    auto skin = std::make_unique<TqxSkin>();
    try {
        skin->LoadFromStream(&stream);
    } catch (const Exception &) {
        return 0;
    }
    QueryFrames(skin.get());
    TMemoryStream written;
    skin->SaveToStream(&written);
    TqxNavBarSkinInfo info(std::move(skin));
    written.SetPosition(0);
    TqxSkin again;
    // What our writer wrote, our reader must read.
    try {
        again.LoadFromStream(&written);
    } catch (const Exception &) {
        std::abort();
    }
    return 0;
}
