/*
 * Stores each box's context with its document's revision; of() gives a default context once the
 * revision has moved or nothing was noted.
 */
#include "ui/main/ResultContexts.h"
#include "ui/widgets/RegisterBox.h"
#include <QTextDocument>

void ResultContexts::note(const RegisterBox *box, const ResultContext &context) {
    contexts_.insert(box, {context, box->document()->revision()});
}

ResultContext ResultContexts::of(const RegisterBox *box) const {
    const auto found = contexts_.find(box);
    if (found == contexts_.end() || found->revision != box->document()->revision()) return {};
    return found->context;
}
