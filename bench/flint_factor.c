/* The FLINT peer of bench/compare-pari: factors a polynomial over GF(p) with
   nmod_poly_factor and prints each factor's coefficients (lowest first) and its
   multiplicity, a line each, as a caller would use them.
   Usage: flint_factor P FILE, FILE holding the coefficients highest first, any
   non-digit characters between them ("[1, 0, -3]" as gp writes a Vec). */
#include <flint/nmod_poly.h>
#include <flint/nmod_poly_factor.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: flint_factor P FILE\n");
        return 2;
    }
    const mp_limb_t p = strtoul(argv[1], NULL, 10);
    FILE *in = fopen(argv[2], "r");
    if (!in) {
        perror(argv[2]);
        return 1;
    }
    /* The coefficients as read, highest first. */
    size_t count = 0, room = 1024;
    long long *read = malloc(room * sizeof *read);
    int c, negative = 0, inNumber = 0;
    long long value = 0;
    while ((c = fgetc(in)) != EOF || inNumber) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            inNumber = 1;
            continue;
        }
        if (inNumber) {
            if (count == room) read = realloc(read, (room *= 2) * sizeof *read);
            read[count++] = negative ? -value : value;
            value = 0;
            inNumber = 0;
        }
        negative = c == '-';
        if (c == EOF) break;
    }
    fclose(in);
    nmod_poly_t f;
    nmod_poly_init(f, p);
    for (size_t i = 0; i < count; ++i) {
        long long r = read[count - 1 - i] % (long long)p;
        nmod_poly_set_coeff_ui(f, (slong)i, (mp_limb_t)(r < 0 ? r + (long long)p : r));
    }
    free(read);
    nmod_poly_make_monic(f, f);
    nmod_poly_factor_t factors;
    nmod_poly_factor_init(factors);
    nmod_poly_factor(factors, f);
    for (slong k = 0; k < factors->num; ++k) {
        const nmod_poly_struct *g = factors->p + k;
        for (slong i = 0; i <= nmod_poly_degree(g); ++i)
            printf("%lu ", (unsigned long)nmod_poly_get_coeff_ui(g, i));
        printf("^%ld\n", (long)factors->exp[k]);
    }
    nmod_poly_factor_clear(factors);
    nmod_poly_clear(f);
    return 0;
}
