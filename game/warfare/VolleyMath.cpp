/*
 * Raises numbers to the power 0.9 and turns the results into the morale, loss and stopping figures
 * of a volley. A request first looks in a table of kept results, then tries the integer routine
 * FastPowNineTenths, and falls back on ZoMath::Pow when that one declines, so the route taken does
 * not change the bits. CVolleyMoraleBlow goes a step further: it starts from a rough
 * floating-point power and asks for the exact one only when a rounding is in doubt. The kept
 * results are plain static tables filled without a lock, so calls must not overlap across threads.
 */
#include "VolleyMath.h"

#include "PortableMath.h"
#include "Rounding.h"
#include "ScenarioTables.h"

#include <cstdint>
#include <cstring>

namespace {

// x^0.9 in fixed point, 64 fraction bits in a 128-bit integer (the series'
// small terms in 64-bit ones): ln x from a table of 256 reciprocals and a
// series, times 0.9 (the double's exact value), then e^ from a table of
// 2^(j/256) and a series. Every step is integer arithmetic, so both builds
// give the same bits; the result's error stays below 2^-60, and the result
// is taken only when that cannot change its rounding to a double.
// ZoMath::Pow, correctly rounded there, gives the same double.
typedef __int128 Fixed;
constexpr Fixed kOne = static_cast<Fixed>(1) << 64;

// The small terms of the series: |a| and |b| below 2^63, the product shifted
// down by `shift` bits.
inline std::int64_t MulSmall(std::int64_t a, std::int64_t b, int shift)
{
    // The factors are widened before the multiplication because their product can need about 126
    // bits. The shift rounds down, for negative products too, so a call loses less than one unit
    // of the last place.
    return static_cast<std::int64_t>((static_cast<Fixed>(a) * b) >> shift);
}
constexpr std::int64_t kOne62 = static_cast<std::int64_t>(1) << 62;

// ln(1024 / R) for R = nearest(2^19 / (513 + 2i)), the reciprocal of the
// middle of [1 + i/256, 1 + (i + 1)/256) in 10 bits.
constexpr std::uint64_t kLogOfReciprocal[256] = {
    0x0080200AAEAC44EFULL, 0x018121214586B541ULL, 0x0283253F2D065DF2ULL, 0x03862E7098EBE0CCULL,
    0x048A3EC7FA8B89F2ULL, 0x058F585E1A42F57EULL, 0x0653DAE668911D5FULL, 0x075AC9C965E60085ULL,
    0x0862C7D0CEFD54C6ULL, 0x096BD72E1E2DD6C7ULL, 0x0A33576A16F1F4C6ULL, 0x0B3E4A796A5DAC21ULL,
    0x0C4A550A4FD9A19BULL, 0x0D1415C549B0B853ULL, 0x0E220F037B954F1FULL, 0x0EED456E33F7272AULL,
    0x0FFD3488D5C98046ULL, 0x110E45B3CAE83097ULL, 0x11DBD2643D190B25ULL, 0x12AA04A44717A48CULL,
    0x13BDF5A7D1EE642FULL, 0x148DAE4BC310185BULL, 0x15A3ABB01ADE2575ULL, 0x1674F089365A7999ULL,
    0x1746E100226ED92FULL, 0x185FD927506A47E8ULL, 0x19335E5D594988AEULL, 0x1A0792E9277CAC63ULL,
    0x1B23965A52FF004EULL, 0x1BF968769FCA10C6ULL, 0x1CCFEDBFEE13A823ULL, 0x1DA727638446A250ULL,
    0x1E7F1691A32D3E3AULL, 0x1F57BC7D9005DA9BULL, 0x2079B814A3D81A9DULL, 0x21540D224CEBAAE6ULL,
    0x222F1D044FC8F7BCULL, 0x230AE8FB7D9E6744ULL, 0x23E7724BE4BA822CULL, 0x24C4BA3CDBBEAD6AULL,
    0x25A2C2190D0273AEULL, 0x26818B2E82285C23ULL, 0x276116CEAFE55217ULL, 0x2841664E81FBA75FULL,
    0x29227B06676AC1BDULL, 0x2A0456525ED48A06ULL, 0x2A9B5784C20BA37FULL, 0x2B7E80D6A87B63F7ULL,
    0x2C62746E66BAEC83ULL, 0x2D4733B577A706CBULL, 0x2E2CC0192280A8D9ULL, 0x2EC63B0526B50C41ULL,
    0x2FAD20795EB59FCAULL, 0x3094D6EB3EA25D80ULL, 0x317D5FD671FD1855ULL, 0x3218DB73F979B283ULL,
    0x3302C6802354EADEULL, 0x33ED880E112CC827ULL, 0x348A8105CD560A78ULL, 0x3576AB862D2759A5ULL,
    0x3663B0AEB79C794EULL, 0x37022E617047A41AULL, 0x37F0A380CEAABDF2ULL, 0x38DFF78DE01EE139ULL,
    0x39800193B678A4AAULL, 0x3A70CCD0E3E8C9AFULL, 0x3B11D27F65E8A0D8ULL, 0x3C04198C46B56A80ULL,
    0x3CA61DFFCE202424ULL, 0x3D99E591FD24139CULL, 0x3E3CEBF5BF37BCEAULL, 0x3F3238D96766F2FBULL,
    0x3FD64467D40F9A0CULL, 0x407AB9589B1A43DDULL, 0x41722F83658D6879ULL, 0x4217AE3E2B9E5D51ULL,
    0x4310B59D858B8C46ULL, 0x43B74182DE020337ULL, 0x445E3A089F91EF79ULL, 0x45597BB5157F0C53ULL,
    0x4601863BC62B7D00ULL, 0x46A9FF58E34CFB05ULL, 0x47A7859E2267D151ULL, 0x485115B43AE350FCULL,
    0x48FB16647AE9241CULL, 0x49A58844D36E49E1ULL, 0x4AA6089A68F6FD39ULL, 0x4B51980AB733B979ULL,
    0x4BFD9AC13AA7512EULL, 0x4CAA115944829F25ULL, 0x4D56FC6F60B22B32ULL, 0x4E5B38D66EFD4F8CULL,
    0x4F0949DCCCC60ED5ULL, 0x4FB7D18F05A0F984ULL, 0x5066D08F57A31C87ULL, 0x511647814E7D22D5ULL,
    0x51C63709C7106C19ULL, 0x52769FCEF3107B33ULL, 0x538021B762EB296DULL, 0x5431BC7446E5F195ULL,
    0x54E3D2BE3DCBF601ULL, 0x55966541A545317FULL, 0x564974AC44A9640AULL, 0x56FD01AD50F6C7EEULL,
    0x57B10CF570D6B71AULL, 0x58659736C0B07BA9ULL, 0x591AA124D6CA87B9ULL, 0x59D02B74C77A51DAULL,
    0x5A8636DD29631495ULL, 0x5B3CC41619C3B0B2ULL, 0x5BF3D3D940D3F33EULL, 0x5CAB66E1D6318170ULL,
    0x5D637DECA55CAE10ULL, 0x5E1C19B812457D19ULL, 0x5E7899A1F3ECF63FULL, 0x5F31FDF6D1A8367CULL,
    0x5FEBE8EF60546FB8ULL, 0x60A65B4FBE2F2AD5ULL, 0x616155DDB72FEAB8ULL, 0x621CD960C9F33B8FULL,
    0x62D8E6A22CB7D28FULL, 0x63957E6CD26E0DE2ULL, 0x63F3FE85852A818AULL, 0x64B1679E7039582EULL,
    0x656F5D43B8FB4A55ULL, 0x662DE0468FB96D4AULL, 0x66ECF179F920556BULL, 0x674CAFA857B4EC31ULL,
    0x680C97B453F691F0ULL, 0x68CD100893E9E323ULL, 0x698E197EAF43AF76ULL, 0x69EED4EAF57480B9ULL,
    0x6AB0B9B00FE256F2ULL, 0x6B7331BF7DAA0437ULL, 0x6C363DF9B02E1152ULL, 0x6C97FBED832CB830ULL,
    0x6D5BE81118A42549ULL, 0x6E206A9966F24D2AULL, 0x6EE5846E038BEC2EULL, 0x6F484A5DE070BD8FULL,
    0x700E48DBC2206213ULL, 0x70D4E0F22142BCB7ULL, 0x713866E11C8F0692ULL, 0x71FFE71D15532491ULL,
    0x7263E1A6A72EEFA9ULL, 0x732C4C2973AEBEFBULL, 0x73F5540E16D963D5ULL, 0x745A13527D1AB9DAULL,
    0x7524091B7BE9ADD8ULL, 0x75EE9EB679F67EEAULL, 0x765425C1EB94BDC4ULL, 0x771FACF46467AC1CULL,
    0x7785AD5BBE43C11AULL, 0x785228689C9B3653ULL, 0x78B8A34F5C07305DULL, 0x79861481B545B657ULL,
    0x79ED0B0F76B5CD58ULL, 0x7ABB74BAB26430CFULL, 0x7B8A855AD04F93FAULL, 0x7BF24C9B45AAE2A1ULL,
    0x7CC259A78933DFE3ULL, 0x7D2A9FB80C64B379ULL, 0x7DFBAB9AD5D87300ULL, 0x7E6471B2CECDE5F6ULL,
    0x7F367EDF69B7BD41ULL, 0x7F9FC63AC0F4F857ULL, 0x8072D72D903D588CULL, 0x80DCA10CC52D0757ULL,
    0x814696B54B1FA3FFULL, 0x821B05F3B01D6774ULL, 0x82857FD2B38D2B1AULL, 0x835AF8C88E7A8F47ULL,
    0x83C5F8299E2B4091ULL, 0x849C7D72EC74D7EEULL, 0x850803A67C80CA4BULL, 0x8573B71682A7D21BULL,
    0x864BA644A18E6E05ULL, 0x86B7E24F8B749C17ULL, 0x8790E40E8D6E159FULL, 0x87FDAA109D23AEF7ULL,
    0x886A9E5E0407BF17ULL, 0x89451278ECD7F9CFULL, 0x89B29295F8432617ULL, 0x8A8E1FB794B09134ULL,
    0x8AFC2D0CE3B2DADFULL, 0x8B6A69C608CFD3AFULL, 0x8C47720791E53314ULL, 0x8CB63DE258F9D626ULL,
    0x8D2539C5BD19E2B1ULL, 0x8E03C24D7300395AULL, 0x8E734F45D88357AEULL, 0x8EE30CEF034A20DBULL,
    0x8FC31AFE30B2C6DFULL, 0x90336BBA039BF32FULL, 0x90A3EDD23D1C9D58ULL, 0x9114A1725354E3EAULL,
    0x91F69DF90E519ADDULL, 0x9267E737C06CD34AULL, 0x92D962AE6ABB1237ULL, 0x934B1089A6DC93C2ULL,
    0x942F0421651C1C4EULL, 0x94A14A3845BB985EULL, 0x9513C36876083696ULL, 0x95F94FCC20E1D8A4ULL,
    0x966C635BE38B7B66ULL, 0x96DFAABD86FA1647ULL, 0x9753261FCBB2A594ULL, 0x97C6D5B1B19BCCD0ULL,
    0x98AED221A03458B6ULL, 0x99231F5EE9A74F79ULL, 0x9997A18A56BCAD28ULL, 0x9A0C58D42B116668ULL,
    0x9A81456CEC642E10ULL, 0x9B6BBF4E9A7EB5FAULL, 0x9BE14CF9E1B3515CULL, 0x9C5710B8CBB73A43ULL,
    0x9CCD0ABD301F399CULL, 0x9D433B392B888970ULL, 0x9E304061B5FDA919ULL, 0x9EA71573DBF15AC9ULL,
    0x9F1E21C8C7BB62B3ULL, 0x9F956593F6B6355CULL, 0xA00CE1092E5498C3ULL, 0xA084945C7CA87BA0ULL,
    0xA0FC7FC238EB087CULL, 0xA1ECFF97C91E267BULL, 0xA2659471BE1F6ECFULL, 0xA2DE62326449D0A3ULL,
    0xA357690F88BFE345ULL, 0xA3D0A93F45169A4BULL, 0xA44A22F7FFE65F30ULL, 0xA4C3D6706D5D83EDULL,
    0xA53DC3DF8FD4123AULL, 0xA5B7EB7CB860FB89ULL, 0xA6ACEA1FED5D0F66ULL, 0xA727C1962B06EB6FULL,
    0xA7A2D41AD270C9D7ULL, 0xA81E21E6C75B4020ULL, 0xA899AB333FE2B9CAULL, 0xA9157039C51EBE71ULL,
    0xA991713433C2B999ULL, 0xAA0DAE5CBCC048B3ULL, 0xAA8A27EDE5EB13ADULL, 0xAB06DE228A9E3499ULL,
    0xAB83D135DC633301ULL, 0xAC010163639A9787ULL, 0xAC7E6EE700261C70ULL, 0xACFC19FCEA147FFAULL,
    0xAD7A02E1B24EFD32ULL, 0xADF829D243487034ULL, 0xAE768F0BE1AE2AD0ULL, 0xAEF532CC2D1A7E8DULL,
    0xAF74155120C9011CULL, 0xAFF336D9144C9071ULL, 0xB07297A2BC471BA9ULL, 0xB0F237ED2B233612ULL,
};

// 2^(j/256) - 1.
constexpr std::uint64_t kExp2Minus1[256] = {
    0x0000000000000000ULL, 0x00B1AFA5ABCBED61ULL, 0x0163DA9FB33356D8ULL, 0x02168143B0280DA8ULL,
    0x02C9A3E778060EE7ULL, 0x037D42E11BBCC0ABULL, 0x04315E86E7F84BD7ULL, 0x04E5F72F654B1298ULL,
    0x059B0D31585743AEULL, 0x0650A0E3C1F88A8DULL, 0x0706B29DDF6DDC6EULL, 0x07BD42B72A836264ULL,
    0x0874518759BC808CULL, 0x092BDF66607DFA60ULL, 0x09E3ECAC6F383452ULL, 0x0A9C79B1F39192BAULL,
    0x0B5586CF9890F62AULL, 0x0C0F145E46C8553EULL, 0x0CC922B7247F7408ULL, 0x0D83B23395DEB910ULL,
    0x0E3EC32D3D1A2020ULL, 0x0EFA55FDFA9C4AD9ULL, 0x0FB66AFFED31AF23ULL, 0x1073028D7233E3A9ULL,
    0x11301D0125B50A4FULL, 0x11EDBAB5E2AB58D7ULL, 0x12ABDC06C31CBFB9ULL, 0x136A814F204AAF47ULL,
    0x1429AAEA92DDFB34ULL, 0x14E95934F312DC8EULL, 0x15A98C8A58E51248ULL, 0x166A45471C3C2064ULL,
    0x172B83C7D517ADCEULL, 0x17ED48695BBC010AULL, 0x18AF9388C8DE9BBCULL, 0x1972658375D2F52BULL,
    0x1A35BEB6FCB753CBULL, 0x1AF99F8138A1C5F0ULL, 0x1BBE084045CD39ABULL, 0x1C82F95281C6B402ULL,
    0x1D4873168B9AA780ULL, 0x1E0E75EB44026A41ULL, 0x1ED5022FCD91CB88ULL, 0x1F9C18438CE4C903ULL,
    0x2063B88628CD63B9ULL, 0x212BE3578A8194D6ULL, 0x21F49917DDC96255ULL, 0x22BDDA27912D13A7ULL,
    0x2387A6E75623866CULL, 0x2451FFB82140A35AULL, 0x251CE4FB2A63F358ULL, 0x25E85711ECE754F8ULL,
    0x26B4565E27CDD258ULL, 0x2780E341DDF29782ULL, 0x284DFE1F5638096DULL, 0x291BA7591BB6FDA6ULL,
    0x29E9DF51FDEE12C2ULL, 0x2AB8A66D10F129AAULL, 0x2B87FD0DAD98FFDEULL, 0x2C57E39771B2EAC0ULL,
    0x2D285A6E4030B401ULL, 0x2DF961F641589746ULL, 0x2ECAFA93E2F5611DULL, 0x2F9D24ABD886AF56ULL,
    0x306FE0A31B7152DFULL, 0x31432EDEEB2FD32BULL, 0x32170FC4CD831354ULL, 0x32EB83BA8EA318EFULL,
    0x33C08B26416FF4CAULL, 0x3496266E3FA2CD95ULL, 0x356C55F929FF0C94ULL, 0x36431A2DE883AC7AULL,
    0x371A7373AA9CAA71ULL, 0x37F26231E7549983ULL, 0x38CAE6D05D86585BULL, 0x39A401B7140EE996ULL,
    0x3A7DB34E59FF6EA2ULL, 0x3B57FBFEC6CF4553ULL, 0x3C32DC313A8E4840ULL, 0x3D0E544EDE1731FFULL,
    0x3DEA64C12342235BULL, 0x3EC70DF1C5174CA1ULL, 0x3FA4504AC801BA0CULL, 0x40822C367A02437CULL,
    0x4160A21F72E29F84ULL, 0x423FB270946899EEULL, 0x431F5D950A896DC7ULL, 0x43FFA3F84B9D4310ULL,
    0x44E086061892D031ULL, 0x45C2042A7D231F3DULL, 0x46A41ED1D0057725ULL, 0x4786D668B32368F8ULL,
    0x486A2B5C13CD013CULL, 0x494E1E192AED1D8AULL, 0x4A32AF0D7D3DE673ULL, 0x4B17DEA6DB7D6DDBULL,
    0x4BFDAD5362A271D4ULL, 0x4CE41B817C114418ULL, 0x4DCB299FDDD0D63BULL, 0x4EB2D81D8ABFEAB7ULL,
    0x4F9B2769D2CA6AD3ULL, 0x508417F4531EE1A2ULL, 0x516DAA2CF6641C11ULL, 0x5257DE83F4EEEE36ULL,
    0x5342B569D4F81DF1ULL, 0x542E2F4F6AD272F2ULL, 0x551A4CA5D920EC53ULL, 0x56070DDE910D1BC1ULL,
    0x56F4736B527DA66FULL, 0x57E27DBE2C4CEBD2ULL, 0x58D12D497C7FD253ULL, 0x59C0827FF07CBA07ULL,
    0x5AB07DD48542958DULL, 0x5BA11FBA87A02922ULL, 0x5C9268A5946B701CULL, 0x5D84590998B928CAULL,
    0x5E76F15AD21486EAULL, 0x5F6A320DCEB70CC3ULL, 0x605E1B976DC08B07ULL, 0x6152AE6CDF6F4793ULL,
    0x6247EB03A5584B1FULL, 0x633DD1D1929FD612ULL, 0x6434634CCC31FC77ULL, 0x652B9FEBC8FB6947ULL,
    0x6623882552224912ULL, 0x671C1C70833F5C2FULL, 0x68155D44CA973082ULL, 0x690F4B19E9538301ULL,
    0x6A09E667F3BCC909ULL, 0x6B052FA75173E1A4ULL, 0x6C012750BDABEED7ULL, 0x6CFDCDDD4764571FULL,
    0x6DFB23C651A2EF22ULL, 0x6EF9298593AE4BD2ULL, 0x6FF7DF9519483CF8ULL, 0x70F7466F42E87067ULL,
    0x71F75E8EC5F73DD2ULL, 0x72F8286EAD089B7DULL, 0x73F9A48A58173BD6ULL, 0x74FBD35D7CBFD412ULL,
    0x75FEB564267C8BF7ULL, 0x77024B1AB6E096DEULL, 0x780694FDE5D3F61AULL, 0x790B938AC1CF64D2ULL,
    0x7A11473EB0186D7DULL, 0x7B17B0976CFDA905ULL, 0x7C1ED0130C1327C5ULL, 0x7D26A62FF86F046FULL,
    0x7E2F336CF4E62106ULL, 0x7F3878491C490DF0ULL, 0x80427543E1A11B61ULL, 0x814D2ADD106D9519ULL,
    0x82589994CCE128ADULL, 0x8364C1EB941F7667ULL, 0x8471A4623C7ACCE5ULL, 0x857F4179F5B20F91ULL,
    0x868D99B4492EC80EULL, 0x879CAD931A4362BAULL, 0x88AC7D98A6699665ULL, 0x89BD0A478580F755ULL,
    0x8ACE5422AA0DB5BAULL, 0x8BE05BAD617787B3ULL, 0x8CF3216B5448BEF3ULL, 0x8E06A5E0866D8A3CULL,
    0x8F1AE991577362BAULL, 0x902FED0282C8A565ULL, 0x9145B0B91FFC588AULL, 0x925C353AA2FE1D97ULL,
    0x93737B0CDC5E4F45ULL, 0x948B82B5F98E4C48ULL, 0x95A44CBC8520EE9BULL, 0x96BDD9A7670B2F91ULL,
    0x97D829FDE4E4F8BAULL, 0x98F33E47A22A21CBULL, 0x9A0F170CA07B9BA3ULL, 0x9B2BB4D53FE0C88AULL,
    0x9C49182A3F0901C8ULL, 0x9D674194BB8D4ABAULL, 0x9E86319E32323182ULL, 0x9FA5E8D07F29DD6BULL,
    0xA0C667B5DE564B2AULL, 0xA1E7AED8EB8BB71AULL, 0xA309BEC4A2D3358CULL, 0xA42C980460AD7956ULL,
    0xA5503B23E255C8B4ULL, 0xA674A8AF460520A8ULL, 0xA799E1330B3586F3ULL, 0xA8BFE53C12E58AC2ULL,
    0xA9E6B5579FDBF43FULL, 0xAB0E521356EBA314ULL, 0xAC36BBFD3F379C0EULL, 0xAD5FF3A3C27745FCULL,
    0xAE89F995AD3AD5E8ULL, 0xAFB4CE622F2FEAD3ULL, 0xB0E07298DB665908ULL, 0xB20CE6C9A8952537ULL,
    0xB33A2B84F15FAF6CULL, 0xB468415B749B0E09ULL, 0xB59728DE559398E4ULL, 0xB6C6E29F1C52A4AAULL,
    0xB7F76F2FB5E46EAAULL, 0xB928CF22749E3923ULL, 0xBA5B030A10649841ULL, 0xBB8E0B79A6F1EFE1ULL,
    0xBCC1E904BC1D2248ULL, 0xBDF69C3F3A206FE4ULL, 0xBF2C25BD71E08841ULL, 0xC06286141B33CC4FULL,
    0xC199BDD85529C222ULL, 0xC2D1CD9FA652BA47ULL, 0xC40AB5FFFD07A6D1ULL, 0xC544778FAFB2244CULL,
    0xC67F12E57D14B4A2ULL, 0xC7BA88988C932C31ULL, 0xC8F6D9406E7B511BULL, 0xCA3405751C4DAD02ULL,
    0xCB720DCEF9069150ULL, 0xCCB0F2E6D1674E2EULL, 0xCDF0B555DC3F9C45ULL, 0xCF3155B5BAB7397EULL,
    0xD072D4A07897B8D1ULL, 0xD1B532B08C968556ULL, 0xD2F87080D89F18AEULL, 0xD43C8EACAA1D64F7ULL,
    0xD5818DCFBA48725EULL, 0xD6C76E862E6D3080ULL, 0xD80E316C98397BB8ULL, 0xD955D71FF6075681ULL,
    0xDA9E603DB3285709ULL, 0xDBE7CD63A8314922ULL, 0xDD321F301B4604B7ULL, 0xDE7D5641C06578D7ULL,
    0xDFC97337B9B5EB97ULL, 0xE11676B197D16ED5ULL, 0xE264614F5A128A12ULL, 0xE3B333B16EE11983ULL,
    0xE502EE78B3FF6274ULL, 0xE653924676D75D38ULL, 0xE7A51FBC74C834B5ULL, 0xE8F7977CDB73FBBEULL,
    0xEA4AFA2A490D9859ULL, 0xEB9F4867CCA6E521ULL, 0xECF482D8E67F08DBULL, 0xEE4AAA2188510472ULL,
    0xEFA1BEE615A27772ULL, 0xF0F9C1CB64129B37ULL, 0xF252B376BBA974E8ULL, 0xF3AC948DD7273E6AULL,
    0xF50765B6E4540675ULL, 0xF6632798844F87E9ULL, 0xF7BFDAD9CBE13891ULL, 0xF91D802243C88F77ULL,
    0xFA7C1819E90D82E9ULL, 0xFBDBA3692D513E6AULL, 0xFD3C22B8F71F1097ULL, 0xFE9D96B2A23D914AULL,
};

// ln 2 in 128 fraction bits.
constexpr std::uint64_t kLn2Hi = 0xB17217F7D1CF79ABULL;
constexpr std::uint64_t kLn2Lo = 0xC9E3B39803F2F6AFULL;
// 0.9 as a double is exactly kNineTenths / 2^53.
constexpr std::uint64_t kNineTenths = 0x1CCCCCCCCCCCCDULL;
// Units of 2^-64 of the mantissa within which the rounding is left to
// ZoMath::Pow: twice the 16 units (2^-60) the steps above stay within (9 at
// most measured against a 113-bit power over millions of arguments). Every
// argument inside the margin costs a ZoMath::Pow, several times the work
// here: 1 in 64 of them with this margin.
constexpr int kRoundingMargin = 32;

// Adding half the divisor before dividing rounds to the nearest whole number: i = 0 gives 1049089
// / 1026 = 1022, i = 255 gives 1049599 / 2046 = 513. The entries of kLogOfReciprocal belong to
// exactly these values, so the rounding and that table must change together.
int Reciprocal(int i) { return (2 * 524288 + 513 + 2 * i) / (2 * (513 + 2 * i)); }

// x^0.9 within a relative 1e-12 for 1 <= x < 2^30: the mantissa m's power
// from its value at the middle c of m's 64th of [1, 2) times the series of
// (1 + t)^0.9, t = m / c - 1 (|t| <= 1/128: the first term left out is below
// 2e-13), and 2^(0.9 k) for the exponent k. The tables are small: the
// battles ask between other work.
class CRoughNineTenths {
public:
    // Building the tables costs 94 calls of ZoMath::Pow, worthwhile only for an object that is
    // kept and used many times.
    CRoughNineTenths()
    {
        for (int i = 0; i < 64; ++i) {
            const double c = 1 + (i + 0.5) / 64;
            m_middle[i] = ZoMath::Pow(c, 0.9);
            // The inverse is stored so that the operator multiplies where it would otherwise
            // divide.
            m_inverse[i] = 1 / c;
        }
        // Exponents 0 to 29 are covered, which is where the limit x < 2^30 comes from.
        for (int k = 0; k < 30; ++k)
            m_exponent[k] = ZoMath::Pow(2.0, 0.9 * k);
    }
    // The range is not checked here: an x below 1 or from 2^30 up would index outside m_exponent,
    // so the caller tests it first. For x = 5, k is 2, m is 1.25, i is 16, the middle is 1.2578
    // and t about -0.0062.
    double operator()(double x) const
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        const int k = static_cast<int>(bits >> 52) - 1023;
        const int i = static_cast<int>((bits >> 46) & 63);
        // Putting 1023 in the exponent field keeps the mantissa bits and scales the number into
        // [1, 2).
        const std::uint64_t mantissaBits = (bits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL;
        double m = 0;
        std::memcpy(&m, &mantissaBits, sizeof m);
        const double t = m * m_inverse[i] - 1;
        // The factors are the binomial ones: 0.9, then 0.9 (-0.1) / 2 = -0.045, then -0.045 (-1.1)
        // / 3 = 0.0165, then 0.0165 (-2.1) / 4 = -0.0086625.
        const double series = 1 + t * (0.9 + t * (-0.045 + t * (0.0165 + t * -0.0086625)));
        return m_middle[i] * series * m_exponent[k];
    }

private:
    double m_middle[64];
    double m_inverse[64];
    double m_exponent[30];
};

}  // namespace

bool FastPowNineTenths(double x, double& result)
{
    // Written as a negated test so that NaN is turned away too. Above 1 the logarithm is positive,
    // which the rounding of bigN relies on; below 2^40 the exponent k stays under 40, which keeps
    // the products below within their integers.
    if (!(x > 1.0 && x < 0x1.0p40))
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int k = static_cast<int>(bits >> 52) - 1023;
    const std::uint64_t mantissa = (bits & 0x000FFFFFFFFFFFFFULL) | 0x0010000000000000ULL;
    // The top eight mantissa bits choose the interval [1 + i/256, 1 + (i + 1)/256) that Reciprocal
    // and kLogOfReciprocal are indexed by.
    const int i = static_cast<int>((bits >> 44) & 255);
    // m R - 1, exact: the product has 62 fraction bits.
    const std::int64_t p = static_cast<std::int64_t>(mantissa * static_cast<std::uint64_t>(Reciprocal(i)));
    // Both terms lie close to 2^62, so the difference is small and the factor 4, which moves from
    // 62 to 64 fraction bits, cannot overflow. For x = 2 the mantissa is 1 and R is 1022, so z =
    // 1022 / 1024 - 1 = -2^-9, and the table's ln(1024 / 1022) makes up for it.
    const std::int64_t z = (p - kOne62) * 4;  // |z| < 2^-8.7, 64 fraction bits
    // ln(1 + z) = z + z w, w = z (-1/2 + z (1/3 - ... + z/7)); the inner sum
    // has 62 fraction bits: its last bits are scaled down by z^2.
    static constexpr std::int64_t kSeries[6] = {-kOne62 / 2, kOne62 / 3, -kOne62 / 4,
                                                kOne62 / 5,  -kOne62 / 6, kOne62 / 7};
    // The series is evaluated from its smallest term inwards. Shifting by 64 takes out the
    // fraction bits of z and leaves u with its 62; the shift by 62 afterwards leaves w with 64,
    // ready to be added to z.
    std::int64_t u = kSeries[5];
    for (int n = 4; n >= 0; --n)
        u = kSeries[n] + MulSmall(z, u, 64);
    const std::int64_t w = MulSmall(z, u, 62);
    // ln x is put together as k ln 2 + ln(1024 / R) + ln(1 + z). The low half of ln 2 has to take
    // part: at k = 39 leaving it out would cost about 30 units of 2^-64, more than the 16 that
    // kRoundingMargin is built on.
    const Fixed lnX = static_cast<Fixed>(k) * static_cast<Fixed>(kLn2Hi) +
                      ((static_cast<Fixed>(k) * static_cast<Fixed>(kLn2Lo)) >> 64) +
                      static_cast<Fixed>(kLogOfReciprocal[i]) + z + MulSmall(z, w, 64);
    // lnX is below 40 ln 2, so under 2^69 in this scale, and kNineTenths is under 2^53: the
    // product stays below 2^122 and fits the 128 bits.
    const Fixed e = (lnX * static_cast<Fixed>(kNineTenths)) >> 53;

    // e = N ln2/256 + r, |r| <= ln2/512 and a little.
    const double approx = static_cast<double>(static_cast<std::int64_t>(e >> 11)) * 0x1.0p-53;
    // A double is good enough here, as it only picks the nearest step; a choice off by one near a
    // tie leaves r slightly larger and the sum still correct. For x = 2 the quotient is 0.9 x 256
    // = 230.4, so bigN is 230 and r is 0.4 steps, about 0.00108.
    const int bigN = static_cast<int>(approx * (256 / 0.6931471805599453) + 0.5);
    // ln 2 / 256 is the 128-bit ln 2 shifted right by 8, with the low byte of the high half
    // carried into the low half. The split matters because bigN reaches about 9216, which would
    // multiply a dropped low half into thousands of units.
    const Fixed ln2Hi256 = static_cast<Fixed>(kLn2Hi >> 8);
    const Fixed ln2Lo256 = static_cast<Fixed>((kLn2Hi << 56) | (kLn2Lo >> 8));
    const std::int64_t r = static_cast<std::int64_t>(e - static_cast<Fixed>(bigN) * ln2Hi256 -
                                                     ((static_cast<Fixed>(bigN) * ln2Lo256) >> 64));
    // e^r - 1 = r + r (r v), v = 1/2 + r (1/6 + ... + r/720) with 62 fraction
    // bits.
    static constexpr std::int64_t kInverseFactorial[5] = {kOne62 / 2, kOne62 / 6, kOne62 / 24, kOne62 / 120,
                                                          kOne62 / 720};
    // Evaluated like the logarithm's series, with r in the place of z: t keeps 62 fraction bits,
    // and b comes out as e^r - 1 with 64.
    std::int64_t t = kInverseFactorial[4];
    for (int n = 3; n >= 0; --n)
        t = kInverseFactorial[n] + MulSmall(r, t, 64);
    const std::int64_t b = r + MulSmall(r, MulSmall(r, t, 62), 64);
    const Fixed a = static_cast<Fixed>(kExp2Minus1[bigN & 255]);
    // This is (1 + a)(1 + b) multiplied out, so that only the small product ab is rounded.
    Fixed v = kOne + a + b + ((a * b) >> 64);
    // The low eight bits of bigN chose the table entry and the rest is the power of two: x = 1024
    // gives bigN = 2304 = 9 x 256 + 0, so exponent 9 and table entry 0.
    int exponent = bigN >> 8;
    // Happens when the table entry is 0 and r is negative, which puts v just under 1. Doubling it
    // and lowering the exponent keeps the value and brings v back into [1, 2), as the bit split
    // below needs.
    if (v < kOne) {
        v *= 2;
        --exponent;
    }
    // The largest table entry with the largest r comes to about 2^(255.5/256), still short of 2;
    // the test guards the mantissa's width all the same.
    if (v >= 2 * kOne)
        return false;
    // v has 64 fraction bits and a double's mantissa 52, so these 12 bits are what gets rounded
    // off and 2048 is the halfway point. With 2040 the error of the steps could push the value
    // over the middle, so the call declines; with 1000 it cannot.
    const int rest = static_cast<int>(v & 0xFFF);
    if (rest >= 2048 - kRoundingMargin && rest <= 2048 + kRoundingMargin)
        return false;
    // If the rounding carries q up to 2^53, that is still exact as a double and the product below
    // is right without another adjustment.
    const std::uint64_t q = static_cast<std::uint64_t>(v >> 12) + (rest > 2048 ? 1 : 0);
    // The bits of 2^(exponent - 52), which undoes the 52 fraction bits q carries. Multiplying by a
    // power of two in this range adds no rounding of its own.
    const std::uint64_t scale = static_cast<std::uint64_t>(exponent - 52 + 1023) << 52;
    double power = 0;
    std::memcpy(&power, &scale, sizeof power);
    result = static_cast<double>(q) * power;
    return true;
}

double PowNineTenths(double x)
{
    constexpr int SLOTS = 64;
    // One entry per slot: a new x simply replaces the one that shared its slot.
    static std::uint64_t s_key[SLOTS];
    static double s_value[SLOTS];
    static bool s_used[SLOTS];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    // Whole numbers and short fractions have zeros in their low bits, so higher bits are folded
    // in; otherwise such values would crowd into slot 0.
    const int slot = static_cast<int>((bits ^ (bits >> 23) ^ (bits >> 47)) % SLOTS);
    // s_used is needed because the bits of 0.0 are all zero and would match a key not yet written.
    if (!s_used[slot] || s_key[slot] != bits) {
        s_used[slot] = true;
        s_key[slot] = bits;
        // The value goes straight into the slot; on false the slot is untouched, so ZoMath::Pow
        // must fill it before it is read.
        if (!FastPowNineTenths(x, s_value[slot]))
            s_value[slot] = ZoMath::Pow(x, 0.9);
    }
    return s_value[slot];
}

double PowNineTenths(int n)
{
    // The cast selects the overload for doubles; without it the call would return to this function
    // without end.
    if (n < 0 || n >= VOLLEY_POW_TABLE_SIZE)
        return PowNineTenths(static_cast<double>(n));
    // A value is kept the first time it is asked, as the complement of its
    // bits: no power of a whole number has all bits set, so 0 is a place
    // not filled yet, and one look tells both.
    static std::uint64_t s_kept[VOLLEY_POW_TABLE_SIZE];
    double value;
    // For n = 0 the result 0.0 is stored as all ones, so it too counts as filled. 0 and 1 lie
    // outside the range of FastPowNineTenths and come from ZoMath::Pow.
    if (s_kept[n] == 0) {
        if (!FastPowNineTenths(static_cast<double>(n), value))
            value = ZoMath::Pow(static_cast<double>(n), 0.9);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        s_kept[n] = ~bits;
        return value;
    }
    const std::uint64_t bits = ~s_kept[n];
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double DeathChanceBase(int chance)
{
    static bool s_made = false;
    static int s_chance = 0;
    static double s_value = 0;
    // s_made tells a first call with chance 0 from a kept one: s_chance also starts at 0, and
    // without the flag the answer would be 0 instead of 0.8^0 = 1. A chance of 10 gives 0.8^2 =
    // 0.64.
    if (!s_made || s_chance != chance) {
        s_made = true;
        s_chance = chance;
        s_value = ZoMath::Pow(0.8, chance / 5.0);
    }
    return s_value;
}

double VolleyRangeInverse(int d)
{
    // Writes the exponent field directly, with an empty mantissa: d = 2 gives 1, d = 5 gives 1/8,
    // d = 9 gives 1/128.
    const std::uint64_t bits = static_cast<std::uint64_t>(1023 - (d - 2)) << 52;
    double inverse;
    std::memcpy(&inverse, &bits, sizeof inverse);
    return inverse;
}

double VolleyMoraleBase(double r, int d)
{
    const double k1 = g_teppouKouka[0];
    // Taking 1 from the power of r + 1 makes the base 0 when r is 0. With r = 1 and d = 3 it is
    // 0.866 x 15 x k1 / 2, about 6.5 k1. The order of the operations settles the last bits, so
    // regrouping them can change the result.
    return (PowNineTenths(r + 1) - 1) * 150 * k1 / 10 * VolleyRangeInverse(d);
}

CVolleyMoraleBlow::CVolleyMoraleBlow(double r, int d) : m_r(r), m_d(d), m_base(0), m_slack(0), m_exact(false)
{
    const double x = r + 1;
    // The bounds are those of CRoughNineTenths, and the negated form sends NaN to the exact path
    // as well.
    if (!(x >= 1.0 && x < 0x1.0p30)) {
        MakeExact();
        return;
    }
    // Built at the first construction that gets here and shared by the later ones.
    static const CRoughNineTenths s_rough;
    const double power = s_rough(x);
    // 150 k1 / 10 2^-(d - 2), to a few units in the last place.
    const double scale = 15.0 * g_teppouKouka[0] * VolleyRangeInverse(d);
    // The factors are grouped differently from VolleyMoraleBase, so the last bits may differ even
    // for a perfect power; the second term of m_slack allows for that.
    m_base = (power - 1) * scale;
    // The power's error (taken as 1e-11) carried through, and twice the few
    // roundings of either base, generously.
    m_slack = 2e-11 * power * scale + 1e-13 * (m_base + scale);
    // Loss truncates, which equals rounding only for a base of 0 or more. The rough power of x = 1
    // may fall a hair under 1 and make the base negative; such a base, a huge one or NaN is
    // replaced by the exact one.
    if (!(m_base >= 0 && m_base < 1e5))
        MakeExact();
}

void CVolleyMoraleBlow::MakeExact()
{
    // Clearing the slack and setting the flag go with the new base: from here on Loss rounds
    // directly and does not estimate again.
    m_base = VolleyMoraleBase(m_r, m_d);
    m_slack = 0;
    m_exact = true;
}

bool CVolleyMoraleBlow::Moderate() const
{
    // A rough base has already passed the constructor's limit of 1e5, so only an exact one can
    // fail here; NaN fails both comparisons.
    return m_base > -1e6 && m_base < 1e6;
}

int CVolleyMoraleBlow::Loss(double u)
{
    const double w = u + 0.5;
    if (!m_exact) {
        // The base is at least 0: the blow is v + 0.5 truncated, and away
        // from whole values of v + 0.5 the exact blow truncates the same.
        const double f = m_base * w + 0.5;
        // With a base of 12.3 and u = 0.4, w is 0.9 and f is 11.57, so the blow is 11. The gaps of
        // 0.57 and 0.43 to the neighbouring whole numbers are far wider than the margin, and the
        // exact base would give 11 as well.
        const int blow = static_cast<int>(f);
        // The first part is the base's uncertainty scaled by the draw, the second covers the
        // roundings made in computing f.
        const double margin = w * m_slack + 1e-12 * (f + 1);
        if (f - blow > margin && blow + 1 - f > margin)
            return blow;
        // The change is lasting: later units of the same volley use the exact base too, and the
        // power is not worked out again for them.
        MakeExact();
    }
    return RoundHalfAway(m_base * w);
}

double VolleyLoss(double power, double u, int d)
{
    const double k2 = g_teppouKouka[1];
    // The draw moves the factor from 0.45 at u = 0 to 0.55 at u = 1, so u = 0.5 takes half of
    // power before k2 and the distance count. A power of 100 at d = 4 then gives 1.25 k2; a power
    // of 0 gives 0.
    return power * (0.9 + 0.2 * u) / 2 * k2 / 10 * VolleyRangeInverse(d);
}

double VolleyStopChance(double r, int cover, int d)
{
    const double k3 = g_teppouKouka[2];
    // Cover divides the chance: 10 leaves it as it is, 0 doubles it and 90 cuts it to a fifth. It
    // has to stay above -10, where the divisor reaches 0.
    double p = r / ((cover + 10) / 20.0) * (k3 / 10) / 3;
    // The ceiling rises with k3, from 0.3 at 0 to 1 at 100.
    const double most = k3 / 100 * 0.7 + 0.3;
    if (p > most)
        p = most;
    // The distance is applied after the ceiling, so a capped chance still shrinks with range; d
    // must be at least 2. With k3 = 60, r = 1, cover 50 and d = 3, p is 0.667, under the ceiling
    // of 0.72, and the result is 0.333.
    return p / (d - 1);
}
