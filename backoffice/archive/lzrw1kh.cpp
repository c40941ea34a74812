/*
 * Expands one block in a single forward pass. The first byte tells a stored block, copied as it
 * stands, from a coded one, where 16-bit control words are used up from the top bit down: a clear
 * bit takes one literal byte, a set bit a back copy or a run. Lengths are checked before an item
 * is read or written, so a damaged block ends with -1, but bytes decoded before that point stay in
 * destination.
 */
#include "backoffice/archive/lzrw1kh.h"

#include <cstring>

namespace pos {

namespace {
constexpr quint8 StoredFlag = 128;
} // namespace

int Lzrw1khDecompress(const quint8 *source, quint8 *destination, quint16 sourceLength,
                      quint32 destinationSize)
{
    const quint32 n = sourceLength;
    if (n == 0 || !source)
        return -1;
    if (source[0] == StoredFlag) {
        if (n - 1 > destinationSize)
            return -1;
        if (n > 1)
            std::memcpy(destination, source + 1, n - 1);
        return int(n - 1);
    }
    // A coded block too short to hold its first control word has no items.
    if (n < 3)
        return 0;

    quint32 in = 3;
    quint32 out = 0;
    quint16 control = quint16((source[1] << 8) | source[2]);
    int bitsLeft = 16;
    while (in < n) {
        if (bitsLeft == 0) {
            // A control word is only written when an item follows it.
            if (n - in < 3)
                return -1;
            control = quint16((source[in] << 8) | source[in + 1]);
            in += 2;
            bitsLeft = 16;
        }
        if ((control & 0x8000) == 0) {
            if (out >= destinationSize)
                return -1;
            destination[out++] = source[in++];
        } else {
            if (n - in < 2)
                return -1;
            // Bytes 0x01 0x23 give offset 0x012 = 18 and length 3 + 3 = 6. A copy from offset 0
            // would make no sense, so that value marks a run instead.
            const quint32 offset = (quint32(source[in]) << 4) | (source[in + 1] >> 4);
            if (offset != 0) {
                const quint32 length = (source[in + 1] & 0x0F) + 3u;
                // out never passes destinationSize, so the subtraction cannot wrap below zero.
                if (offset > out || length > destinationSize - out)
                    return -1;
                // Byte by byte: a copy longer than its offset repeats itself.
                for (quint32 i = 0; i < length; ++i, ++out)
                    destination[out] = destination[out - offset];
                in += 2;
            } else {
                if (n - in < 4)
                    return -1;
                // Twelve bits plus 16 give runs of 16 to 4111 bytes.
                const quint32 count = ((quint32(source[in + 1]) & 0x0F) << 8) + source[in + 2] + 16u;
                if (count > destinationSize - out)
                    return -1;
                std::memset(destination + out, source[in + 3], count);
                out += count;
                in += 4;
            }
        }
        control = quint16(control << 1);
        --bitsLeft;
    }
    return int(out);
}

} // namespace pos
