// Feeds arbitrary bytes to the decoder's header and tag reading (ID3v1 and v2, Vorbis comments,
// ASF and RIFF tags), as a file of the type the first byte picks: it must give the file's facts
// and tags or refuse the file with its error, and the tags must map to the genre list.

#include "audio_engine/codec/audio_decoder.h"
#include "testing/support/fuzz_input_file.h"
#include "vendor_audio/audio_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const char *const Extensions[] = {"mp3", "ogg", "wma", "wav", "aif", "mp2", "mpc"};
    const QString extension = fuzz_support::PickExtension(data, size, Extensions);
    const QString name = fuzz_support::WriteInputFile(data, size, extension);
    try {
        TAudioDecoder decoder(name);
        const TDecodedFacts &facts = decoder.Facts();
        if (facts.SampleRate <= 0 || facts.Channels <= 0 || facts.Description.isEmpty()) {
            std::abort();
        }
        const TAudioTags &tags = facts.Tags;
        if (tags.Genre < -1 || tags.Genre >= GenreCount
            || (tags.Genre >= 0 && GenreName(tags.Genre).isEmpty())) {
            std::abort();
        }
        const Integer index = GenreIndex(tags.Comment);
        if (index < -1 || index >= GenreCount) {
            std::abort();
        }
    } catch (const EAudioError &) {
    }
    return 0;
}
