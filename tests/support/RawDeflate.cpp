/*
 * Compresses the whole input in a single deflate call.
 */
#include "support/RawDeflate.h"

std::string rawDeflate(const std::string& bytes, int level) {
    z_stream stream{};
    // The negative window size makes zlib omit header and trailer.
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Needs the initialised stream; the bound leaves room for Z_FINISH to complete at once.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}
