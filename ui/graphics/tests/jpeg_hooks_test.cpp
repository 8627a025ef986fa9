#include "ui/graphics/imagelib/jpeg_hooks.h"

#include "platform/fw/graphics/graphic.h"
#include "ui/graphics/tests/error_message.h"

#include <gtest/gtest.h>

#include <jerror.h>

TEST(JpegHooks, TheRecordHoldsTheFiveRoutinesInOrder)
{
    EXPECT_EQ(JpegHooks.error_exit, &JpegErrorExit);
    EXPECT_EQ(JpegHooks.emit_message, &JpegQuietEmit);
    EXPECT_EQ(JpegHooks.output_message, &JpegQuietMessage);
    EXPECT_EQ(JpegHooks.format_message, &JpegQuietFormat);
    EXPECT_EQ(JpegHooks.reset_error_mgr, &JpegResetErrors);
    EXPECT_EQ(JpegHooks.msg_code, 0);
    EXPECT_EQ(JpegHooks.num_warnings, 0);
}

TEST(JpegHooks, ADecodingErrorRaisesAnInvalidGraphicWithTheCode)
{
    struct Case
    {
        const char *name;
        std::vector<unsigned char> bytes;
        int code;
    };
    const Case cases[] = {
        {"not a JPEG", {'P', 'N', 'G', 0, 1, 2, 3, 4}, JERR_NO_SOI},
        {"empty", {}, JERR_INPUT_EMPTY},
    };
    for (const Case &c : cases) {
        TJpegErrorContext errors;
        jpeg_decompress_struct info{};
        info.err = errors.Manager();
        const QString message = graphicstest::MessageOf<EInvalidGraphic>([&] {
            errors.Run([&] {
                jpeg_create_decompress(&info);
                jpeg_mem_src(&info, c.bytes.data(), static_cast<unsigned long>(c.bytes.size()));
                jpeg_read_header(&info, TRUE);
            });
        });
        jpeg_destroy_decompress(&info);
        EXPECT_EQ(message, QStringLiteral("JPEG error #%1").arg(c.code)) << c.name;
    }

    TJpegErrorContext errors;
    errors.Manager()->num_warnings = 3;
    errors.Manager()->msg_code = 9;
    jpeg_decompress_struct info{};
    info.err = errors.Manager();
    JpegResetErrors(reinterpret_cast<j_common_ptr>(&info));
    EXPECT_EQ(errors.Manager()->num_warnings, 0);
    EXPECT_EQ(errors.Manager()->msg_code, 0);
}
