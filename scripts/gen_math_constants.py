# Prints the constants of platform/base/PortableMath.cpp (double-double values
# of ln 2, 1/ln 10, pi and its parts, the bits of 2/pi and atan(k/16)),
# computed exactly with integers and fractions.
from fractions import Fraction as F
P = 1500  # bits
ONE = 1 << P
def atan_inv(n):  # atan(1/n) * ONE
    s = 0; t = ONE // n; k = 0; n2 = n*n
    while t:
        s += t // (2*k+1) if k % 2 == 0 else -(t // (2*k+1))
        t //= n2; k += 1
    return s
def atanh_inv(n):
    s = 0; t = ONE // n; k = 0; n2 = n*n
    while t:
        s += t // (2*k+1); t //= n2; k += 1
    return s
pi = F(16*atan_inv(5) - 4*atan_inv(239), ONE)
ln2 = F(2*atanh_inv(3), ONE)
ln10 = 3*ln2 + F(2*atanh_inv(9), ONE)
def atan_frac(p, q):  # atan(p/q), p/q <= 1 using argument halving not needed: series in Fraction-scaled ints
    # use atan(x) = 2*atan(x/(1+sqrt(1+x^2))) once in high precision then series
    from decimal import Decimal, getcontext
    getcontext().prec = 120
    x = Decimal(p)/Decimal(q)
    for _ in range(3):
        x = x / (1 + (1 + x*x).sqrt())
    s = Decimal(0); t = x; k = 0; x2 = x*x
    while abs(t) > Decimal(10)**-110:
        s += t/(2*k+1) * (1 if k%2==0 else -1); t *= x2; k += 1
    return F(s*8)
def dd(v):
    hi = float(v); lo = float(v - F(hi)); return hi, lo
def rb(v, bits):  # round v to bits significant bits
    import math
    e = 0
    a = abs(v)
    while a >= 2: a /= 2; e += 1
    while a < 1: a *= 2; e -= 1
    scale = F(2)**(bits-1-e)
    return F(round(v*scale)) / scale
def h(x): return float(x).hex()
out = []
def emit(name, v):
    hi, lo = dd(v); out.append(f"constexpr Dd {name} = {{{h(hi)}, {h(lo)}}};")
emit("kLn2", ln2); emit("kInvLn10", 1/ln10); emit("kPi", pi); emit("kPiO2", pi/2); emit("kPiO4", pi/4)
emit("kInvLn2", 1/ln2)
r = pi/2; parts = []
for b in (32, 32, 53, 53):
    p = rb(r, b); parts.append(p); r -= p
out.append("constexpr double kPiO2Part[4] = {" + ", ".join(h(p) for p in parts) + "};")
# 2/pi bits: words of 64 bits after the binary point
tp = F(2)/pi
W = 22
big = (tp.numerator << (64*W)) // tp.denominator
ws = [(big >> (64*(W-1-i))) & ((1<<64)-1) for i in range(W)]
out.append("constexpr std::uint64_t kTwoOverPi[%d] = {" % W + ", ".join("0x%016XULL" % w for w in ws) + "};")
at = [atan_frac(k, 16) for k in range(17)]
out.append("constexpr Dd kAtanTable[17] = {" + ", ".join("{%s, %s}" % (h(dd(a)[0]), h(dd(a)[1])) for a in at) + "};")
print("\n".join(out))
import math
print("//check", float(pi), math.pi, float(ln2), math.log(2), float(at[8]), math.atan(0.5), float(at[16]), math.pi/4)
# Tables of the exponential and the logarithm.
from decimal import Decimal, getcontext
getcontext().prec = 80
def dd_dec(d):
    v = F(d)
    return dd(v)
ex = [dd_dec(Decimal(2) ** (Decimal(j) / 64)) for j in range(64)]
print("constexpr Dd kExp2Table[64] = {" + ", ".join("{%s, %s}" % (h(a), h(b)) for a, b in ex) + "};")
lg = [dd_dec((1 + Decimal(j) / 64).ln()) for j in range(-20, 29)]
print("constexpr int kLogTableFirst = -20;")
print("constexpr Dd kLogTable[49] = {" + ", ".join("{%s, %s}" % (h(a), h(b)) for a, b in lg) + "};")
