#pragma once

// The user-interface texts of skinned dialogs, menus and message boxes, as NAME=text lines, and
// the character set skinned controls draw their text in.

#include "platform/fw/classes.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/string_list.h"

#include <memory>

class TqsResourceStrData : public TComponent
{
    FW_CLASS(TqsResourceStrData, TComponent)

public:
    explicit TqsResourceStrData(TComponent *AOwner);
    ~TqsResourceStrData() override;

    TStrings *ResStrings() const { return FResStrings.get(); }
    /// Replaces the lines with a copy of Value; the list object stays the same.
    void SetResStrings(TStrings *Value);
    TFontCharset CharSet() const { return FCharSet; }
    void SetCharSet(TFontCharset Value) { FCharSet = Value; }

    /// Appends the default texts.
    void AddDefaultStrings();

private:
    std::unique_ptr<TStringList> FResStrings;
    TFontCharset FCharSet = 1;
};
