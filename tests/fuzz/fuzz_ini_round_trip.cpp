// libFuzzer target: the profile's INI text read, written and read again, and a table of names
// and values written and read back (IniRoundTrip).
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/IniRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!IniRoundTrip::holds(bytes)) std::abort();
    return 0;
}
