#include "net/crypto/hmac.h"

#include "net/crypto/md5.h"
#include "net/crypto/sha1.h"

#include <cstring>

namespace {

constexpr std::size_t BlockSize = 64;

struct TSha1Hash
{
    static constexpr std::size_t DigestSize = 20;
    TSha1Context Context;
    TSha1Hash() { Sha1Start(&Context); }
    void Add(const void *data, std::size_t count) { Sha1Add(&Context, data, count); }
    void Finish(Byte *digest) { Sha1Finish(&Context, digest); }
};

struct TMd5Hash
{
    static constexpr std::size_t DigestSize = 16;
    TMd5Context Context;
    TMd5Hash() { Md5Start(Context); }
    void Add(const void *data, std::size_t count) { Md5Add(Context, data, count); }
    void Finish(Byte *digest) { Md5Finish(digest, Context); }
};

template<class THash>
void Hmac(
    const void *data, std::size_t dataLength, const void *key, Byte *digest, std::size_t keyLength)
{
    Byte keyBlock[BlockSize] = {};
    if (keyLength > BlockSize) {
        THash keyHash;
        keyHash.Add(key, keyLength);
        keyHash.Finish(keyBlock);
    } else if (keyLength > 0) {
        std::memcpy(keyBlock, key, keyLength);
    }
    Byte pad[BlockSize];
    for (std::size_t i = 0; i < BlockSize; ++i) {
        pad[i] = keyBlock[i] ^ 0x36;
    }
    Byte innerDigest[THash::DigestSize];
    THash inner;
    inner.Add(pad, BlockSize);
    inner.Add(data, dataLength);
    inner.Finish(innerDigest);

    for (std::size_t i = 0; i < BlockSize; ++i) {
        pad[i] = keyBlock[i] ^ 0x5C;
    }
    THash outer;
    outer.Add(pad, BlockSize);
    outer.Add(innerDigest, THash::DigestSize);
    outer.Finish(digest);
}

} // namespace

void HmacSha1(
    const void *data, std::size_t dataLength, const void *key, Byte *digest, std::size_t keyLength)
{
    Hmac<TSha1Hash>(data, dataLength, key, digest, keyLength);
}

void HmacMd5(
    const void *data, std::size_t dataLength, const void *key, Byte *digest, std::size_t keyLength)
{
    Hmac<TMd5Hash>(data, dataLength, key, digest, keyLength);
}
