// Opening a Notes file: any bytes on disk are read as text or refused with a reason.
// NotesFile needs Qt Core only, so it is fuzzed without the windows.
#include "ui/notes/NotesFile.h"
#include <QTemporaryFile>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static QTemporaryFile file; // one file, rewritten for each input
    if (!file.isOpen() && !file.open()) std::abort();
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    file.flush();
    const NotesFileRead read = readNotesFile(file.fileName());
    if (!read.error.isEmpty() && !read.text.isEmpty()) std::abort(); // text or a reason
    return 0;
}
