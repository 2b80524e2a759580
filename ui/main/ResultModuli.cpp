/*
 * Stores each box's modulus with its document's revision; of() gives no modulus once the revision
 * has moved or nothing was noted.
 */
#include "ui/main/ResultModuli.h"
#include "ui/widgets/RegisterBox.h"
#include <QTextDocument>

void ResultModuli::note(const RegisterBox *box, std::optional<std::int64_t> modulus) {
    moduli_.insert(box, {modulus, box->document()->revision()});
}

std::optional<std::int64_t> ResultModuli::of(const RegisterBox *box) const {
    const auto found = moduli_.find(box);
    if (found == moduli_.end() || found->revision != box->document()->revision()) return {};
    return found->modulus;
}
