#pragma once

// The image library's formats for the run: the list is made and filled with the start-up formats
// once (the program start makes one TImageLibFormats), which registers them with the framework's
// picture class, and is emptied again in the shutdown order when it ends.

#include "ui/graphics/imagelib/file_format_list.h"

/// The classes of the framework and the library that read the start-up formats.
TImageLibClasses FrameworkImageClasses();

class TImageLibFormats
{
public:
    explicit TImageLibFormats(const TImageLibClasses &Classes = FrameworkImageClasses());
    ~TImageLibFormats();
    TImageLibFormats(const TImageLibFormats &) = delete;
    TImageLibFormats &operator=(const TImageLibFormats &) = delete;

    TFileFormatList &List() { return FList; }

private:
    TImageLibClasses FClasses;
    TPictureClassRegistry FPictures;
    TFileFormatList FList{&FPictures};
};

/// The running program's list (null outside the life of a TImageLibFormats).
extern TFileFormatList *FileFormatList;
