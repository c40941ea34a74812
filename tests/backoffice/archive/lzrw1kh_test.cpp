/*
 * Feeds hand-built blocks to Lzrw1khDecompress and checks the returned length, the decoded bytes
 * and the -1 that marks a damaged block. The table in cases() drives the first test, and the other
 * two probe the end of the output area. In these blocks a first byte of 128 means the rest is
 * stored as is; otherwise a two-byte control word, read from its top bit down, says for up to
 * sixteen items whether each is a literal or a copy.
 */
#include "backoffice/archive/lzrw1kh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pos;

namespace {

using ByteVector = std::vector<quint8>;

struct BlockCase
{
    const char *name;
    ByteVector block;
    int expectedLength;   // -1: refused as damaged
    ByteVector expected;  // when not empty, the exact output
    int fill = -1;        // when >= 0, every output byte has this value
};

// The zero control word announces sixteen literals, so this block ends exactly where its control
// word is used up and anything appended must begin a new one.
ByteVector sixteenLiterals()
{
    ByteVector b{1, 0x00, 0x00};
    for (quint8 i = 0; i < 16; ++i)
        b.push_back(quint8('a' + i));
    return b;
}

// Without the control word the lone 'q' stands where two control bytes are due, which gives the
// cut-off case.
ByteVector literalsThenSeventeenth(bool withControlWord)
{
    ByteVector b = sixteenLiterals();
    if (withControlWord) {
        b.push_back(0x00);
        b.push_back(0x00);
    }
    b.push_back('q');
    return b;
}

// A copy item is two bytes: a 12-bit offset and a 4-bit length less 3, so 0x00, 0x30 is offset 3,
// length 3. Offset 0 makes it a run: 12 bits of length less 16, then the byte, so 0, 15, 255, 42
// is 4095 + 16 = 4111 times 42.
std::vector<BlockCase> cases()
{
    ByteVector abcdefghijklmnop = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};
    ByteVector withQ = abcdefghijklmnop;
    withQ.push_back('q');
    return {
        {"stored block", {128, 65, 66, 67, 68}, 4, {65, 66, 67, 68}},
        {"stored block of only its flag", {128}, 0, {}},
        {"sixteen literals", sixteenLiterals(), 16, abcdefghijklmnop},
        {"seventeenth item after a new control word", literalsThenSeventeenth(true), 17, withQ},
        // control bits 0,1: literal 65, then copy offset 1 length 10
        {"copy repeating its last byte", {1, 0x40, 0x00, 65, 0x00, 0x17}, 11, {}, 65},
        {"run of 16", {1, 0x80, 0x00, 0, 0, 0, 42}, 16, {}, 42},
        {"run of 4111", {1, 0x80, 0x00, 0, 15, 255, 42}, 4111, {}, 42},
        {"coded block of only a control word", {7, 0x12, 0x34}, 0, {}},
        {"copy of earlier bytes", {1, 0x10, 0x00, 'x', 'y', 'z', 0x00, 0x30}, 6, {'x', 'y', 'z', 'x', 'y', 'z'}},
        // damaged blocks
        {"empty block", {}, -1, {}},
        {"copy before the start of the output", {1, 0x80, 0x00, 0x00, 0x17}, -1, {}},
        {"copy offset beyond what was written", {1, 0x40, 0x00, 65, 0x00, 0x27}, -1, {}},
        {"copy cut off after its first byte", {1, 0x40, 0x00, 65, 0x00}, -1, {}},
        {"run cut off", {1, 0x80, 0x00, 0, 5, 1}, -1, {}},
        {"control word cut off", literalsThenSeventeenth(false), -1, {}},
        {"control word with no item after it", [] { ByteVector b = sixteenLiterals(); b.push_back(0); b.push_back(0); return b; }(), -1, {}},
    };
}

} // namespace

TEST(Lzrw1khDecoder, DecodesAndRefusesBlocks)
{
    for (const BlockCase &c : cases()) {
        SCOPED_TRACE(c.name);
        std::vector<quint8> out(Lzrw1khBufferSize, 0xEE);
        const int n = Lzrw1khDecompress(c.block.data(), out.data(), quint16(c.block.size()));
        // A wrong length ends the test here, before n is used as an end position.
        ASSERT_EQ(n, c.expectedLength);
        if (!c.expected.empty()) {
            EXPECT_EQ(ByteVector(out.begin(), out.begin() + n), c.expected);
        }
        if (c.fill >= 0) {
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(out[size_t(i)], quint8(c.fill)) << "at " << i;
        }
    }
}

TEST(Lzrw1khDecoder, NeverWritesBeyondItsOutputArea)
{
    // Eight runs of 4111 bytes need 32888 bytes: more than the area holds.
    ByteVector block{1, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i)
        block.insert(block.end(), {0, 15, 255, quint8(i)});
    // The 64 extra bytes must keep 0xEE, so a write past the area shows up.
    std::vector<quint8> out(Lzrw1khBufferSize + 64, 0xEE);
    EXPECT_EQ(Lzrw1khDecompress(block.data(), out.data(), quint16(block.size())), -1);
    for (size_t i = Lzrw1khBufferSize; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0xEE) << "wrote past the area at " << i;

    // A stored block larger than a smaller area is refused too.
    const ByteVector stored{128, 1, 2, 3, 4};
    EXPECT_EQ(Lzrw1khDecompress(stored.data(), out.data(), quint16(stored.size()), 3), -1);
    EXPECT_EQ(Lzrw1khDecompress(stored.data(), out.data(), quint16(stored.size()), 4), 4);
}

TEST(Lzrw1khDecoder, FillsTheWholeAreaExactly)
{
    // 7 runs of 4111 and one of 4006 make exactly 32783 bytes.
    ByteVector block{1, 0xFF, 0x00};
    for (int i = 0; i < 7; ++i)
        block.insert(block.end(), {0, 15, 255, 9});
    // 7 * 4111 = 28777 leaves 4006; less the built-in 16 that is 3990, sent as 15 and 150.
    const int last = 32783 - 7 * 4111 - 16;
    block.insert(block.end(), {0, quint8(last >> 8), quint8(last & 0xFF), 9});
    std::vector<quint8> out(Lzrw1khBufferSize);
    EXPECT_EQ(Lzrw1khDecompress(block.data(), out.data(), quint16(block.size())), 32783);
}
