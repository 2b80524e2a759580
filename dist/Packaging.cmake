# The Debian package, made by scripts/package: build/varnex_VERSION_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnex)
set(CPACK_PACKAGE_CONTACT "${VARNEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for polynomials in one variable")
set(CPACK_PACKAGE_DESCRIPTION "\
Varnex is a desktop calculator for polynomials in one variable with rational
coefficients of unlimited length. Polynomials are typed as plain text into
register boxes; each command writes its result as text.
.
It adds, subtracts, multiplies and divides polynomials over Q or modulo p,
computes powers, remainders and greatest common divisors, evaluates, factors
over Z (complete and certified) or over GF(p), finds all complex roots with
16 correct digits, and lists the primitive polynomials, the cyclic group and
the Zech logarithms of GF(p^m). A plot shows the roots in the complex plane,
a Notes window keeps a record, and results copy as LaTeX.
.
varnex-cli runs every command from the shell.")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VARNEX_WEB_BASE}")
# Run-time dependencies come from the binaries themselves, through dpkg-shlibdeps.
# (Qt draws the windows' SVG icon with a plug-in of libqt6svg6, which it names
# already: varnex links QtSvg.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
