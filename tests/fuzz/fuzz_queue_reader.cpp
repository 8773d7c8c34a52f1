// libFuzzer target: the queue file reader on arbitrary bytes, from a file and from a pipe.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/QueueReaderAgreement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!QueueReaderAgreement::holds(bytes)) std::abort();
    return 0;
}
