// Any block, into an output area that is exactly as large as promised (so
// that the address sanitizer sees a write one byte beyond it).
#include "backoffice/archive/lzrw1kh.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose a smaller area now and then.
    const quint32 area = data[0] == 0xFF ? quint32(data[1]) * 64 : pos::Lzrw1khBufferSize;
    data += 2;
    size -= 2;
    if (size > 65535)
        size = 65535;
    std::vector<uint8_t> block(data, data + size); // exact size: reads beyond it are caught
    std::vector<uint8_t> out(area);
    const int n = pos::Lzrw1khDecompress(block.data(), out.data(), quint16(block.size()), area);
    if (n < -1 || (n >= 0 && quint32(n) > area))
        std::abort();
    // A stored block decodes to its bytes as they are.
    if (!block.empty() && block[0] == 128 && n >= 0
        && (size_t(n) != block.size() - 1 || (n > 0 && std::memcmp(out.data(), block.data() + 1, size_t(n)) != 0)))
        std::abort();
    return 0;
}
