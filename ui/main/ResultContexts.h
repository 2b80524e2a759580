#pragma once
#include "commands/Latex.h"
#include <QHash>

class RegisterBox;

// What the result a box holds is (its modulus and kind), while the box holds it unchanged,
// so that Copy as LaTeX writes a result over GF(p) as one and a table as a table.
class ResultContexts {
  public:
    void note(const RegisterBox *box, const ResultContext &context);
    ResultContext of(const RegisterBox *box) const;

  private:
    struct Noted {
        ResultContext context;
        int revision; // the box's document as the result left it
    };
    QHash<const RegisterBox *, Noted> contexts_;
};
