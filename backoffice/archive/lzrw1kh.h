#pragma once

#include <QtGlobal>

// Decoder of one LZRW1KH block, the method of the older "ECS" member data.
// The program never writes this method; it only reads old packages.
namespace pos {

// The output area a block decodes into, and the largest block accepted.
inline constexpr quint32 Lzrw1khBufferSize = 32783;

// Decodes the block of sourceLength bytes at source into destination, which
// holds destinationSize bytes. Returns the number of bytes written, or -1
// when the block is damaged: an item cut off by the end of the block, a copy
// reaching before the start of the output, output beyond destinationSize, or
// an empty block. Never reads or writes outside the two buffers.
int Lzrw1khDecompress(const quint8 *source, quint8 *destination, quint16 sourceLength,
                      quint32 destinationSize = Lzrw1khBufferSize);

} // namespace pos
