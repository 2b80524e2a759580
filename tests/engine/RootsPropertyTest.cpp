// Find Roots on random polynomials of every shape its search treats apart, against PARI's
// own root search at far higher precision: the multiplicities add up to the degree, and
// each disc shown holds as many of PARI's roots as its root's multiplicity.
#include "engine/Engine.h"
#include "tests/TestRounds.h"
#include "tests/engine/PariReference.h"
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Complex = std::complex<double>;

// x's roots from PARI at 1000 bits, each as often as its multiplicity.
std::vector<Complex> pariRoots(const BigPoly &x) {
    const pari_sp top = avma;
    GEN r = roots(gp_read_str(gpText(x).c_str()), nbits2prec(1000));
    std::vector<Complex> out;
    for (long i = 1; i < lg(r); ++i)
        out.emplace_back(gtodouble(real_i(gel(r, i))), gtodouble(imag_i(gel(r, i))));
    set_avma(top);
    return out;
}

double valueOf(const std::string &part) {
    const auto d = readDecimal(part);
    EXPECT_TRUE(d) << part;
    return d ? d->value() : 0;
}

// A random polynomial of one of the shapes: dense, a product with repeated factors, a
// polynomial in x^k, a shifted binomial, or Mignotte's with its close real pair. Its roots
// lie apart by far more than the 16 digits a centre is shown to.
std::string randomPolynomial(std::mt19937 &random) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    auto dense = [&](int degree) {
        std::string text = std::to_string(pick(1, 9)) + "x^" + std::to_string(degree);
        for (int k = degree - 1; k >= 0; --k)
            if (const int c = pick(-20, 20))
                text += (c < 0 ? " - " : " + ") + std::to_string(std::abs(c)) + "x^" +
                        std::to_string(k);
        return text;
    };
    switch (pick(0, 4)) {
    case 0: return dense(pick(2, 40));
    case 1: {
        std::string text;
        for (int factor = 0, factors = pick(1, 3); factor < factors; ++factor)
            text += "(" + dense(pick(1, 3)) + ")^" + std::to_string(pick(1, 3));
        return text;
    }
    case 2: {
        const std::string k = std::to_string(pick(2, 5));
        std::string text = "x^" + std::to_string(pick(2, 6));
        for (int j = std::stoi(text.substr(2)) - 1; j >= 0; --j)
            text += " + " + std::to_string(pick(1, 30)) + "x^" + std::to_string(j);
        // every exponent a multiple of k
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            out += text[i];
            if (text[i] == '^') {
                size_t end = i + 1;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                    ++end;
                out += std::to_string(std::stoi(text.substr(i + 1, end - i - 1)) * std::stoi(k));
                i = end - 1;
            }
        }
        return out;
    }
    case 3: {
        const int k = pick(-9, 9);
        return std::to_string(pick(1, 9)) + "(x " + (k < 0 ? "+ " : "- ") +
               std::to_string(std::abs(k)) + "/" + std::to_string(pick(1, 7)) + ")^" +
               std::to_string(pick(2, 30)) + " + " + std::to_string(pick(1, 99));
    }
    default:
        // Its pair lies about a^-(n/2 + 1) apart: far enough for the 16 digits shown.
        return "x^" + std::to_string(pick(5, 12)) + " - 2(" + std::to_string(pick(2, 10)) +
               "x - 1)^2";
    }
}

} // namespace

TEST(RootsProperty, MultiplicitiesAddUpAndEveryDiscHoldsItsRoots) {
    setenv("MPS_JOBS", "1", 1);
    std::mt19937 random(20261215);
    for (int round = 0; round < testRounds(40); ++round) {
        const std::string text = randomPolynomial(random);
        const BigPoly x(text);
        const std::vector<FoundRoot> found = qkFindRoots(x, true);
        const std::vector<Complex> reference = pariRoots(x);
        int count = 0;
        for (const FoundRoot &root : found) {
            count += root.multiplicity;
            const Complex centre(valueOf(root.re), valueOf(root.im));
            // The disc about the centre shown, widened by the rounding of its 16 digits and of
            // the doubles here.
            const double radius = valueOf(root.radius) + 1e-14 * std::abs(centre) + 1e-300;
            int inside = 0;
            for (const Complex &z : reference)
                inside += std::abs(z - centre) <= radius;
            EXPECT_EQ(inside, root.multiplicity)
                << text << ": (" << root.re << "," << root.im << ") radius " << root.radius;
        }
        EXPECT_EQ(count, x.Deg()) << text;
    }
}
