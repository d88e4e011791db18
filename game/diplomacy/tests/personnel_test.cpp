// Prisoners, hostages held, guest generals and the player's corps on small
// worlds.
#include "CorpsRules.h"
#include "Hostages.h"
#include "PersonnelAI.h"
#include "PersonnelServices.h"
#include "Treaties.h"
#include "WorldChecksum.h"
#include "WorldGenerator.h"
#include "envoy_fixture.h"

#include <cstring>

// ---- prisoners ------------------------------------------------------------------

TEST_F(EnvoyTest, CapturedHeadRefusesForGoodAndIsAnnouncedEvenUnattended)
{
    Clans(2);
    const int s = Castle(0, 100);
    // The braces give clan, corps (-1 for none), castle, then three troop counts. The 10, 20 and 5
    // men are there so that the zero sum after the capture shows he lost them.
    const int g = AddBushou({0, -1, s, 10, 20, 5});
    std::strcpy(g_bushou[g].name, "武将甲");
    // Loyalty 5 would give an ordinary prisoner a refusal of 6, as the table in the next test
    // shows, so the 127 expected below can only come from his being the clan's head.
    g_bushou[g].chuusei = 5;
    // Must be set before the capture: CaptureBushou looks at who heads the clan, raises the
    // refusal to 127 and leaves the clan with TOUSHU_NONE.
    g_daimyou[0].toushu = g;
    g_playerDaimyou = 0;
    g_autoRunning = 1;
    CaptureBushou(1, g);
    const CBushou& b = g_bushou[g];
    EXPECT_EQ(BUSHOU_HELD, b.daimyou);
    EXPECT_EQ(BUSHOU_PRISONER, b.status);
    EXPECT_EQ(0, b.homeDaimyou);
    EXPECT_EQ(1, b.holderDaimyou);
    EXPECT_EQ(0, b.kibahei + b.ashigaruhei + b.teppou);
    EXPECT_EQ(127, b.refusal);
    EXPECT_EQ(TOUSHU_NONE, g_daimyou[0].toushu);
    EXPECT_EQ(1, DrawsMade());  // drawn for a head too
    EXPECT_EQ((std::vector<std::string>{"武将甲 が 家1 の捕虜になりました"}), m_ui.Texts(CGameUiRecorder::kNotice));
    EXPECT_FALSE(IsRecruitablePrisoner(g));  // his clan still owns a castle
}

TEST_F(EnvoyTest, PrisonerRefusalAndRecruitability)
{
    // One prisoner per row. With loyalty 5 the refusal is trunc((5 + 0.004 - 3) x 3) = 6, with 10
    // it is 21, and with 0 the result is negative and is clamped to 0.
    struct Row {
        int chuusei;
        int refusal;  // trunc((忠誠 + 41/32767 x 3 - 3) x 3), clamped
        bool homeOwnsCastle;
        bool recruitable;
    };
    // Either condition is enough to win him: a refusal of 0 even while his old clan owns a castle
    // (row 1), or an old clan without castles even at refusal 21 (row 4). Row 2 meets neither.
    const Row rows[] = {{0, 0, true, true}, {5, 6, true, false}, {5, 6, false, true}, {10, 21, false, true}};
    for (const Row& row : rows) {
        ResetWorld();
        // Seeding again for every row makes the capture's draw 41 each time, the value the refusal
        // column is worked out from. Without it the later rows would use other draws.
        MsSrand(1);
        Clans(2);
        Join(Castle(1, 100), Castle(row.homeOwnsCastle ? 0 : 1, 100), ROUTE_BROAD);
        // This is a castle index, the second one made above. In the rows without a home castle it
        // belongs to clan 1, so clan 0 owns nothing at all.
        const int home = 1;
        const int g = AddBushou({0, -1, home});
        g_bushou[g].chuusei = static_cast<BYTE>(row.chuusei);
        CaptureBushou(1, g);
        EXPECT_EQ(row.refusal, g_bushou[g].refusal) << row.chuusei;
        EXPECT_EQ(row.recruitable, IsRecruitablePrisoner(g)) << row.chuusei;
        // RecruitPrisoner has to agree with the question asked just before it, and a failed
        // attempt must leave him held, as the next check shows.
        EXPECT_EQ(row.recruitable, RecruitPrisoner(g)) << row.chuusei;
        EXPECT_EQ(row.recruitable ? 1 : BUSHOU_HELD, g_bushou[g].daimyou);
        if (row.recruitable) {
            EXPECT_EQ(BUSHOU_NORMAL, g_bushou[g].status);
            EXPECT_EQ(1, g_shiro[g_bushou[g].shiro].daimyou);  // in a castle of his new clan
        }
    }
}

TEST_F(EnvoyTest, ReleasedPrisonerGoesHomeWithANoticeUnlessUnattended)
{
    // The same release is played twice, attended and unattended. He must come home both times, and
    // only the notice may differ.
    for (BYTE autoRunning : {0, 1}) {
        ResetWorld();
        m_ui.Reset();
        Clans(2);
        const int taken = Castle(1, 100);
        const int home = Castle(0, 100);
        std::strcpy(g_shiroInit[home].name, "本城");
        Join(taken, home, ROUTE_BROAD);
        // He belongs to clan 0 but stands in the castle of clan 1, so finding him in the other
        // castle afterwards proves that the release moved him.
        const int g = AddBushou({0, -1, taken});
        std::strcpy(g_bushou[g].name, "武将乙");
        CaptureBushou(1, g);
        g_playerDaimyou = 0;
        g_autoRunning = autoRunning;
        // Clears anything the capture announced, so that the comparison below sees the release's
        // notice alone.
        m_ui.Reset();
        ReleasePrisoner(g, false);
        EXPECT_EQ(0, g_bushou[g].daimyou);
        EXPECT_EQ(home, g_bushou[g].shiro);
        EXPECT_EQ(autoRunning ? std::vector<std::string>{}
                              : std::vector<std::string>{"武将乙 が 家1 の捕虜から解放され、本城 に帰還しました"},
                  m_ui.Texts(CGameUiRecorder::kNotice));
    }
}

TEST_F(EnvoyTest, PrisonerWithoutAHomeCastleBecomesARoninWithFriendlyClans)
{
    // Clan 0 gets no castle, so its general has nowhere to return to.
    Clans(4);
    Castle(1, 100);
    Castle(2, 500);
    Castle(3, 900);
    // Clans 1 and 2 get this relation with clan 0 and clan 3 does not. That keeps clan 3 out of
    // the candidates although its castle has the largest figure, 900.
    SetCode(1, 0, REL_FUSEN);
    SetCode(2, 0, REL_FUSEN);
    const int g = AddBushou({0, -1, 0});
    CaptureBushou(1, g);
    ReleasePrisoner(g, true);
    EXPECT_EQ(BUSHOU_RONIN, g_bushou[g].daimyou);
    EXPECT_EQ(BUSHOU_NORMAL, g_bushou[g].status);
    const short* c = g_bushou[g].roninCandidates;
    // Clan 2 with 500 comes before clan 1 with 100, and the unused places hold -1. Clan 1 may
    // appear although it was the one that held him.
    EXPECT_EQ((std::vector<int>{2, 1, -1, -1, -1}), std::vector<int>(c, c + 5));
}

TEST_F(EnvoyTest, PrisonerSwapNeedsStrictlyMore)
{
    Clans(1);
    const int a = AddBushou({0}), b = AddBushou({0}), c = AddBushou({0});
    g_bushou[a].buyuu = 5;
    g_bushou[b].chibou = 5;
    g_bushou[c].seiji = 1;
    // The offers are lists of general indices passed with their length, so the counts in the calls
    // below must match the arrays.
    const int give[] = {a};
    const int equal[] = {b};
    const int more[] = {b, c};
    EXPECT_EQ(35, PrisonerSwapValue(1, give));
    // b alone does not exceed the 35 points of a and is refused. Adding c, with a single point of
    // 政治, is enough to tip the balance.
    EXPECT_FALSE(IsPrisonerSwapAccepted(1, give, 1, equal));
    EXPECT_TRUE(IsPrisonerSwapAccepted(1, give, 2, more));
}

TEST_F(EnvoyTest, PersonnelStepRecruitsWillingPrisoners)
{
    Clans(2);
    const int s = Castle(1, 100);
    const int g = AddBushou({0, -1, s});
    std::strcpy(g_bushou[g].name, "武将丙");
    CaptureBushou(1, g);  // 忠誠 0: willing
    CPersonnelAI ai;
    ai.RunDaimyou(1);
    EXPECT_EQ(1, g_bushou[g].daimyou);
    EXPECT_EQ((std::vector<std::string>{"武将丙は家1の家臣になりました"}), m_ui.Texts(CGameUiRecorder::kNotice));
}

TEST_F(EnvoyTest, PersonnelStepsWithIndexedPrisonersRecruitTheSame)
{
    Clans(3);
    const int s1 = Castle(1, 100), s2 = Castle(2, 100);
    const int a = AddBushou({0, -1, s1}), b = AddBushou({0, -1, s2}), c = AddBushou({0, -1, s1});
    std::strcpy(g_bushou[a].name, "武将甲");
    std::strcpy(g_bushou[b].name, "武将乙");
    std::strcpy(g_bushou[c].name, "武将丙");
    // The captures are made in the order c, b, a on purpose. The notices expected below name a
    // before c, so recruiting follows the general table and not the order of capture.
    CaptureBushou(1, c);
    CaptureBushou(2, b);
    CaptureBushou(1, a);
    CPersonnelAI ai;
    // Between BeginSteps and EndSteps the prisoners are looked up through an index. It is built
    // after the captures above, so it has to cover all three of them.
    ai.BeginSteps();
    // Clan 2 runs first, which is why its notice comes first although clan 1 has the lower number.
    ai.RunDaimyou(2);
    ai.RunDaimyou(1);
    ai.EndSteps();
    EXPECT_EQ(2, g_bushou[b].daimyou);
    EXPECT_EQ(1, g_bushou[a].daimyou);
    EXPECT_EQ(1, g_bushou[c].daimyou);
    EXPECT_EQ((std::vector<std::string>{"武将乙は家2の家臣になりました", "武将甲は家1の家臣になりました",
                                        "武将丙は家1の家臣になりました"}),
              m_ui.Texts(CGameUiRecorder::kNotice));
    // Taken after the steps: found without the index.
    const int d = AddBushou({0, -1, s1});
    // He was captured after EndSteps, so an index kept from the earlier steps would miss him.
    CaptureBushou(1, d);
    ai.RunDaimyou(1);
    EXPECT_EQ(1, g_bushou[d].daimyou);
}

// ---- hostages held ----------------------------------------------------------------

namespace {

// Master 0 with vassal 1; hostage of 1 held by 0, aged `age`.
int HostageOfVassal(int age)
{
    // Starts from an empty world on every call, so callers can use this in a loop. Anything they
    // set beforehand, such as the player's clan, has to be set again after it.
    ResetWorld();
    for (int i = 0; i < 2; ++i) {
        CDaimyou& d = AddDaimyou(i);
        d.toushu = TOUSHU_NONE;
        std::snprintf(d.name, sizeof d.name, "家%d", i);
        for (int j = 0; j < 2; ++j)
            d.relation[j] = REL_NOTHING;
    }
    MakeJuuzoku(0, 1, true);
    MakeShinjuu(0, 1);
    const int a = AddShiro({0, -1, 0, 100});
    const int v = AddShiro({1, -1, 0, 100});
    Join(a, v, ROUTE_BROAD);
    AddBushou({0, -1, a});  // an ordinary retainer of 0
    // The hostage is put together by hand: his own clan field says BUSHOU_HELD, while
    // holderDaimyou and homeDaimyou say who keeps him and where he comes from.
    const int h = AddBushou({BUSHOU_HELD});
    CBushou& b = g_bushou[h];
    b.status = BUSHOU_HOSTAGE;
    b.holderDaimyou = 0;
    b.homeDaimyou = 1;
    // Age is counted in whole years from g_year, so `age` is exactly what the limit of fifteen is
    // compared with.
    b.birthYear = static_cast<short>(g_year - age);
    b.buyuu = 5;
    b.chibou = 5;
    return h;
}

}  // namespace

TEST_F(EnvoyTest, HostageIsRaisedAtFifteen)
{
    // The two ages on either side of the limit. The refusal text and the AI's own step must draw
    // the line at the same year.
    for (int age : {14, 15}) {
        const int h = HostageOfVassal(age);
        g_playerDaimyou = 0;
        EXPECT_EQ(age == 14 ? std::string("15歳未満は元服できません") : std::string(),
                  std::string(HostageRaiseRefusal(h)));
        CPersonnelAI ai;
        // The step is run for the master, yet the raised hostage ends up in clan 1, his home, as
        // its guest general.
        ai.InviteGuests(0);
        EXPECT_EQ(age == 14 ? BUSHOU_HOSTAGE : BUSHOU_GUEST, g_bushou[h].status) << age;
        EXPECT_EQ(age == 14 ? BUSHOU_HELD : 1, g_bushou[h].daimyou) << age;
    }
}

TEST_F(EnvoyTest, HostageWaitsWhileTheMasterHasNoFreePlace)
{
    // Counted over the realm's castles, with and without the clan lists.
    for (int places = 0; places < 2; ++places)
        for (int indexed = 0; indexed < 2; ++indexed) {
            const int h = HostageOfVassal(20);
            // The master's castle is full in every round, so the one free place, when there is
            // one, is in the vassal's castle.
            g_shiro[0].bushouCount = SHIRO_BUSHOU_MAX;
            g_shiro[1].bushouCount = static_cast<signed char>(SHIRO_BUSHOU_MAX - places);
            CPersonnelAI ai;
            // The lists are begun only after the counts above are set, so both ways of counting
            // start from the same castles.
            if (indexed)
                ai.BeginSteps();
            ai.InviteGuests(0);
            if (indexed)
                ai.EndSteps();
            EXPECT_EQ(places ? BUSHOU_GUEST : BUSHOU_HOSTAGE, g_bushou[h].status) << places << indexed;
        }
}

TEST_F(EnvoyTest, HostageOfADestroyedClanIsRaisedForHisHolderButNotReturned)
{
    const int h = HostageOfVassal(20);
    g_playerDaimyou = 0;
    // Marks the hostage's home clan as destroyed. With no clan to go back to, returning him is
    // refused, while raising him stays allowed.
    g_daimyou[1].toushu = TOUSHU_EXTINCT;
    EXPECT_EQ(std::string(), std::string(HostageRaiseRefusal(h)));
    EXPECT_EQ(std::string("滅亡した大名家の武将なので返還できません"), std::string(HostageReturnRefusal(h)));
    RaiseHostage(h);
    // He joins his holder, clan 0, as an ordinary retainer. In the usual case he would have become
    // a guest general in his home clan 1.
    EXPECT_EQ(0, g_bushou[h].daimyou);
    EXPECT_EQ(BUSHOU_NORMAL, g_bushou[h].status);
}

TEST_F(EnvoyTest, ReturnedHostageGoesBackToTheReserve)
{
    const int h = HostageOfVassal(10);
    // Empties the reserve first, so that the returned hostage is its entry 0.
    g_mitoujouCount = 0;
    EXPECT_EQ(std::string(), std::string(HostageReturnRefusal(h)));
    ReturnHostage(h);
    // His place in the general table is marked BUSHOU_GONE. He lives on as a reserve entry that
    // names clan 1, his home, not the clan that held him.
    EXPECT_EQ(BUSHOU_GONE, g_bushou[h].daimyou);
    ASSERT_EQ(1, g_mitoujouCount);
    EXPECT_EQ(1, g_mitoujouBushou[0].daimyou);
}

TEST_F(EnvoyTest, RaisedHostageReplacesTheGuestAndSwapsTroops)
{
    const int h = HostageOfVassal(16);
    g_playerDaimyou = 0;
    // The present guest brings 10, 200 and 30 men and the hostage has none, so an exchange of
    // troops shows in both of them.
    const int guest = AddBushou({1, -1, 1, 10, 200, 30});
    g_bushou[guest].status = BUSHOU_GUEST;
    EXPECT_EQ(guest, FindKyakushou(1));
    RaiseHostage(h);
    EXPECT_EQ(BUSHOU_GUEST, g_bushou[h].status);
    // The vassal has one guest at a time, so the former one goes back to being an ordinary
    // retainer.
    EXPECT_EQ(BUSHOU_NORMAL, g_bushou[guest].status);
    EXPECT_EQ(200, g_bushou[h].ashigaruhei);
    EXPECT_EQ(0, g_bushou[guest].ashigaruhei);
}

// ---- guest generals ------------------------------------------------------------------

TEST_F(EnvoyTest, VassalKeepsItsGuestOnATie)
{
    // Both table orders are tried. A rule that simply took the first or the last of equal generals
    // would pass in one round and replace the guest in the other.
    for (bool guestFirst : {false, true}) {
        HostageOfVassal(5);  // too young; builds master 0 and vassal 1
        const int head = AddBushou({1, -1, 1});
        g_daimyou[1].toushu = head;
        const int g1 = AddBushou({1, -1, 1});
        const int g2 = AddBushou({1, -1, 1});
        g_bushou[g1].buyuu = 8;  // 8 + 2 x 2 = 12
        g_bushou[g1].chibou = 2;
        g_bushou[g2].buyuu = 2;  // 2 + 2 x 5 = 12
        g_bushou[g2].chibou = 5;
        const int guest = guestFirst ? g1 : g2;
        g_bushou[guest].status = BUSHOU_GUEST;
        CPersonnelAI ai;
        ai.InviteGuests(0);
        EXPECT_EQ(BUSHOU_GUEST, g_bushou[guest].status) << guestFirst;
        EXPECT_EQ(BUSHOU_NORMAL, g_bushou[guestFirst ? g2 : g1].status) << guestFirst;
    }
    // Without a guest the first of the ablest becomes one; the head never.
    HostageOfVassal(5);
    const int head = AddBushou({1, -1, 1});
    // The head's 10 beats the 6 of g1, so he would be chosen if heads were not left out.
    g_bushou[head].buyuu = 10;
    g_daimyou[1].toushu = head;
    const int g1 = AddBushou({1, -1, 1});
    g_bushou[g1].buyuu = 6;
    CPersonnelAI ai;
    ai.InviteGuests(0);
    EXPECT_EQ(BUSHOU_GUEST, g_bushou[g1].status);
    EXPECT_EQ(BUSHOU_NORMAL, g_bushou[head].status);
}

// ---- corps ------------------------------------------------------------------------------

TEST_F(EnvoyTest, DissolvedCorpsReturnsEverythingToTheClan)
{
    Clans(1);
    const int s = Castle(0, 100);
    const int head = AddBushou({0, -1, s});
    g_daimyou[0].toushu = head;
    // The second value is the corps, so he starts as a member of corps 3 and must show -1 after it
    // is dissolved.
    const int leader = AddBushou({0, 3, s});
    g_shiro[s].gundan = 3;
    // The corps leader is also lord of the castle. Once the corps is gone the clan's head has to
    // take over that post.
    g_shiro[s].shireikan = static_cast<short>(leader);
    g_gundan[3].gundanchou = leader;
    g_gundan[3].daimyou = 0;
    g_gundan[3].shikin = 100;
    g_gundan[3].teppou = 5;
    DissolveGundan(3);
    EXPECT_EQ(100, g_daimyou[0].shikin);
    EXPECT_EQ(5, g_daimyou[0].teppou);
    EXPECT_EQ(-1, g_shiro[s].gundan);
    EXPECT_EQ(head, g_shiro[s].shireikan);
    EXPECT_EQ(-1, g_bushou[leader].gundan);
    // A leader of -1 marks the corps slot as free again.
    EXPECT_EQ(-1, g_gundan[3].gundanchou);
}

TEST_F(EnvoyTest, AppointingALeader)
{
    Clans(2);
    g_playerDaimyou = 0;
    const int head = AddBushou({0}), own = AddBushou({0}), vassal = AddBushou({1});
    g_daimyou[0].toushu = head;
    EXPECT_EQ(std::string("当主は軍団長には任命できません"), std::string(AppointGundanchou(head)));
    EXPECT_EQ(std::string("臣従大名家の武将は軍団長には任命できません"), std::string(AppointGundanchou(vassal)));
    // Being a guest general is what lifts the refusal above. The man and his clan are otherwise
    // unchanged.
    g_bushou[vassal].status = BUSHOU_GUEST;
    EXPECT_EQ(std::string(), std::string(AppointGundanchou(vassal)));
    // The appointment takes the first free slot and gives the corps to the player's clan 0,
    // although the leader belongs to clan 1.
    EXPECT_EQ(vassal, g_gundan[0].gundanchou);
    EXPECT_EQ(0, g_gundan[0].daimyou);
    // Any leader index from 0 upwards makes a slot count as taken, so this fills them all. `own`
    // is then refused for want of a slot, not for who he is.
    for (CGundan& k : g_gundan)
        k.gundanchou = 0;
    EXPECT_EQ(std::string("軍団数が多すぎます"), std::string(AppointGundanchou(own)));
    // The clan's head never joins a corps; a vassal clan's head may.
    EXPECT_EQ(std::string("当主は軍団には編入できません\n（臣従大名家当主は可能）"), std::string(JoinGundan(0, head)));
    EXPECT_EQ(-1, g_bushou[head].gundan);
    g_daimyou[1].toushu = vassal;
    EXPECT_EQ(std::string(), std::string(JoinGundan(0, vassal)));
}

TEST_F(EnvoyTest, TargetProvinces)
{
    Clans(2);
    g_playerDaimyou = 0;
    // Provinces 0-1-2-3-4 in a chain, 5 apart.
    int s[6];
    // One castle for each province. Province 5 gets a castle but no route, so it borders none of
    // the others.
    for (int k = 0; k < 6; ++k)
        s[k] = AddShiro({0, -1, k, 100});
    for (int k = 0; k < 4; ++k)
        Join(s[k], s[k + 1], ROUTE_BROAD);
    // Corps 0 and 1 belong to clan 0 and corps 2 to clan 1, so province 2 can clash within the
    // clan while province 4 cannot.
    for (int k : {0, 1, 2}) {
        g_gundan[k].gundanchou = k;
        g_gundan[k].daimyou = k == 2 ? 1 : 0;
    }
    g_gundan[2].targetKuni[0] = 4;  // another clan's corps does not count
    struct Step {
        int gundan, kuni;
        const char* refusal;
    };
    // The steps build on each other. Corps 0 gathers 0 to 3 one by one, so 4 borders its targets
    // and is refused only because four is the limit.
    const Step steps[] = {
        {0, 0, ""},
        {0, 5, "経路で隣接していない国は指定できません"},
        {0, 1, ""},
        {0, 2, ""},
        {0, 3, ""},
        {0, 4, "担当国は４カ国までしか指定できません"},
        {1, 2, "既に他の軍団の担当国です（重複指定不可）"},
        {1, 4, ""},
    };
    for (const Step& st : steps)
        EXPECT_EQ(std::string(st.refusal), std::string(ToggleTargetKuni(st.gundan, st.kuni))) << st.kuni;
    // Points into the live corps, so the later checks read the targets as they stand after each
    // toggle.
    const BYTE* t = g_gundan[0].targetKuni;
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), std::vector<int>(t, t + 4));
    // Taking out the middle of 1-2-3 leaves 0-1; taking 1 out of 0-1-3 then
    // leaves a lone 0 (3 is pruned, the single target stays).
    ToggleTargetKuni(0, 2);
    EXPECT_EQ((std::vector<int>{0, 1, 0xFF, 0xFF}), std::vector<int>(t, t + 4));
    // 0xFF marks an empty target. The list is cleared and then written directly, which gives a
    // start that does not depend on the toggles above.
    for (BYTE& k : g_gundan[0].targetKuni)
        k = 0xFF;
    g_gundan[0].targetKuni[0] = 1;
    g_gundan[0].targetKuni[1] = 2;
    g_gundan[0].targetKuni[2] = 3;
    // Taking 2 out of 1-2-3 parts 1 from 3. The first target stays although it is now alone, and 3
    // is dropped.
    ToggleTargetKuni(0, 2);
    EXPECT_EQ((std::vector<int>{1, 0xFF, 0xFF, 0xFF}), std::vector<int>(t, t + 4));
}

TEST_F(EnvoyTest, CorpsAssets)
{
    Clans(1);
    g_gundan[0].gundanchou = 0;
    g_gundan[0].daimyou = 0;
    g_daimyou[0].shikin = 100;
    g_daimyou[0].teppou = 5;
    // Guns are stored in units of this many, while the calls below name single guns: an order for
    // 20 moves 2 units.
    g_heiUnit = 10;
    EXPECT_EQ(std::string("軍団の資金がありません"), std::string(CollectGundanShikin(0, 10)));
    EXPECT_EQ(std::string("マイナス値は無効です"), std::string(PayGundanShikin(0, -1)));
    // Asking for more than there is does not fail. The clan has 100, so 100 of the 150 is paid.
    EXPECT_EQ(std::string(), std::string(PayGundanShikin(0, 150)));
    EXPECT_EQ(0, g_daimyou[0].shikin);
    EXPECT_EQ(100, g_gundan[0].shikin);
    EXPECT_EQ(std::string("大名家の資金がありません"), std::string(PayGundanShikin(0, 1)));
    EXPECT_EQ(std::string(), std::string(CollectGundanShikin(0, 30)));
    EXPECT_EQ(30, g_daimyou[0].shikin);
    // 25 is not a multiple of the unit of 10 and could not be stored exactly, so it is refused.
    EXPECT_EQ(std::string("10の倍数で指定してください"), std::string(GiveGundanTeppou(0, 25)));
    EXPECT_EQ(std::string(), std::string(GiveGundanTeppou(0, 20)));
    EXPECT_EQ(3, g_daimyou[0].teppou);
    EXPECT_EQ(2, g_gundan[0].teppou);
    // As with money, the order is cut to what is left: the remaining 3 units go, not 100.
    EXPECT_EQ(std::string(), std::string(GiveGundanTeppou(0, 1000)));
    EXPECT_EQ(0, g_daimyou[0].teppou);
    EXPECT_EQ(std::string("大名家の未配備鉄砲がありません"), std::string(GiveGundanTeppou(0, 10)));
}

TEST_F(EnvoyTest, FiefCastlesJoinAndLeaveACorps)
{
    Clans(2);
    g_playerDaimyou = 0;
    const int head = AddBushou({0});
    const int leader = AddBushou({0, 0});
    g_daimyou[0].toushu = head;
    g_gundan[0].gundanchou = leader;
    g_gundan[0].daimyou = 0;
    g_gundan[1].gundanchou = head;
    g_gundan[1].daimyou = 0;
    // `other` belongs to clan 0 but is already in corps 1, so the refusal further down is due to
    // the corps and not the clan.
    const int own = Castle(0, 100), vassal = Castle(1, 100), other = AddShiro({0, 1});
    EXPECT_TRUE(ToggleFiefShiro(0, own));
    EXPECT_EQ(0, g_shiro[own].gundan);
    EXPECT_EQ(leader, g_shiro[own].shireikan);
    // The same call takes the castle out again, and its lord changes from the corps leader back to
    // the clan's head.
    EXPECT_TRUE(ToggleFiefShiro(0, own));
    EXPECT_EQ(-1, g_shiro[own].gundan);
    EXPECT_EQ(head, g_shiro[own].shireikan);
    EXPECT_FALSE(ToggleFiefShiro(0, vassal));  // another clan's castle
    EXPECT_FALSE(ToggleFiefShiro(0, other));   // another corps' castle
    // The refused toggle must leave the castle in the corps it was in.
    EXPECT_EQ(1, g_shiro[other].gundan);
}

// ---- the steps' lists by clan -----------------------------------------------------

namespace {

// A generated world with followers of both kinds, hostages of every age,
// prisoners and guest generals; the player commands clan 5 (a vassal).
void MakePersonnelWorld()
{
    // The seed stays at its default, so each call builds the same world and the two runs can be
    // compared.
    WORLD_GEN_SETUP setup;
    setup.daimyou = 60;
    setup.shiro = 240;
    setup.bushou = 1500;
    setup.kuni = 12;
    GenerateWorld(setup);
    // Makes every seventh clan a vassal of the one before it, but only where both are independent,
    // so no chains of masters arise here.
    for (int c = 1; c < 60; c += 7) {
        if (g_daimyou[c].type == DAIMYOU_INDEPENDENT && g_daimyou[c - 1].type == DAIMYOU_INDEPENDENT) {
            g_daimyou[c].type = DAIMYOU_JUUZOKU;
            g_daimyou[c].shuka = static_cast<short>(c - 1);
        }
    }
    for (int i = 0; i < g_bushouCount; ++i) {
        CBushou& b = g_bushou[i];
        const int c = b.daimyou;
        // Generals without a clan have a negative number here and would index g_daimyou out of
        // range.
        if (c < 0 || c >= 60)
            continue;
        const CDaimyou& d = g_daimyou[c];
        const bool follower = d.type == DAIMYOU_JUUZOKU || d.type == DAIMYOU_SHINJUU;
        if (follower && i % 5 == 0) {
            // A hostage at the master's: some not yet of age, some of a clan
            // without head.
            b.homeDaimyou = static_cast<short>(c);
            b.holderDaimyou = d.shuka;
            b.daimyou = BUSHOU_HELD;
            b.status = BUSHOU_HOSTAGE;
            // Hostages at multiples of 15 are ten years old, below the age of fifteen, and must
            // stay hostages.
            if (i % 3 == 0)
                b.birthYear = static_cast<short>(g_year - 10);
        } else if (i % 11 == 0) {
            // The captor is one to three clans further on, wrapping at 60, so it is never his own
            // clan: for c = 59 and i = 11 it is (59 + 1 + 2) % 60 = 2.
            CaptureBushou((c + 1 + i % 3) % 60, i);
            // Half of the prisoners become willing at once, so the steps meet both those who join
            // and those who refuse.
            if (i % 2 == 0)
                b.refusal = 0;
        } else if (i % 13 == 0) {
            b.status = BUSHOU_GUEST;
        }
    }
    g_daimyou[27].toushu = TOUSHU_EXTINCT;  // a hostage of a gone clan
    g_playerDaimyou = 5;
    g_autoRunning = 0;
}

}  // namespace

TEST_F(EnvoyTest, PersonnelStepsWithClanListsEqualPlainSteps)
{
    std::vector<std::string> texts[2];
    unsigned long long sums[2] = {};
    int draws[2] = {};
    for (int indexed = 0; indexed < 2; ++indexed) {
        MakePersonnelWorld();
        // Seeded after the world is built, so both runs enter the steps with the same random
        // sequence.
        MsSrand(5);
        // The recorder is not reset between the runs. Remembering how many notices it already
        // holds lets each run keep only its own.
        const size_t shown = m_ui.Texts(CGameUiRecorder::kNotice).size();
        CPersonnelAI ai;
        if (indexed)
            ai.BeginSteps();
        // Two rounds: the second meets the guests and recruits of the first.
        for (int round = 0; round < 2; ++round)
            for (int c = 0; c < g_activeDaimyouCount; ++c)
                if (g_daimyou[c].toushu != TOUSHU_EXTINCT)
                    ai.RunDaimyou(c);
        if (indexed)
            ai.EndSteps();
        const std::vector<std::string> all = m_ui.Texts(CGameUiRecorder::kNotice);
        texts[indexed].assign(all.begin() + static_cast<long>(shown), all.end());
        sums[indexed] = WorldChecksum();
        // One more draw shows where the random sequence stands. If one run had drawn more often
        // than the other, the numbers would normally differ.
        draws[indexed] = MsRand();
    }
    // Guards against an empty comparison: at least one guest general must have been announced, or
    // equal texts would prove little.
    int guests = 0;
    for (const std::string& text : texts[0])
        guests += text.find("客将") != std::string::npos;
    EXPECT_GE(guests, 1);
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_EQ(sums[0], sums[1]);
    EXPECT_EQ(draws[0], draws[1]);
    ClearWorld();
}
