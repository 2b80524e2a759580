# One of MPSolve's test polynomials (a .pol file of its classic form: kind, precision,
# degree, coefficients) as two lines: Varnex's notation, then gp's Pol([...]) from the
# leading coefficient down. Prints nothing unless the coefficients are real integers or
# rationals. Used by compare-pari's mpsolve group.
{ sub(/!.*/, ""); for (i = 1; i <= NF; i++) tok[++n] = $i }
END {
  kind = tok[1]
  if (kind !~ /^[ds]r[iq]$/) exit
  deg = tok[3]; k = 4; rational = substr(kind, 3, 1) == "q"
  for (e = 0; e <= deg; e++) c[e] = "0"
  if (substr(kind, 1, 1) == "d") {
    for (e = 0; e <= deg; e++) c[e] = coefficient()
  } else {
    m = tok[k++]
    for (j = 0; j < m; j++) { e = tok[k++]; c[e] = coefficient() }
  }
  text = ""; vec = ""
  for (e = deg; e >= 0; e--) {
    vec = vec (e < deg ? "," : "") c[e]
    if (c[e] ~ /^-?0+(\/.*)?$/) continue
    a = c[e]; sign = "+"
    if (a ~ /^-/) { sign = "-"; a = substr(a, 2) }
    if (a ~ /^\+/) a = substr(a, 2)
    term = (e == 0 ? a : (a == "1" ? "" : a) (e == 1 ? "x" : "x^" e))
    text = text (text == "" ? (sign == "-" ? "-" : "") : " " sign " ") term
  }
  print text
  print "Pol([" vec "])"
}
function coefficient(   v) {
  v = tok[k++]
  if (rational && tok[k++] != "1") v = v "/" tok[k - 1]
  return v
}
