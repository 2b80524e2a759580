#pragma once
#include <QHash>
#include <cstdint>
#include <optional>

class RegisterBox;

// The modulus of the result a box holds, while the box holds it unchanged, so that Copy
// as LaTeX writes a result over GF(p) as one.
class ResultModuli {
  public:
    void note(const RegisterBox *box, std::optional<std::int64_t> modulus);
    std::optional<std::int64_t> of(const RegisterBox *box) const;

  private:
    struct Noted {
        std::optional<std::int64_t> modulus;
        int revision; // the box's document as the result left it
    };
    QHash<const RegisterBox *, Noted> moduli_;
};
