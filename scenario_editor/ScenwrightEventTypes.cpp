// The condition and happening types of condition events: keyword, operand
// flags and the description the table view shows. A row's code is its index.
#include "ScenwrightEventTypes.h"

namespace Scenwright {

// The operand flags are sums of OPERAND_ bits, and the letters in a description follow them: A
// stands for the operand with suffix 1, B for the one with suffix 2. Row 23 has 0x05, which is
// OPERAND_DAIMYOU1 plus OPERAND_SHIRO1, so its text names castle A and daimyou A. Row 47 has 0x80
// alone, so its question text sits in data B while data A stays unused. Position is the only link
// between a row and its code, so a row inserted in the middle renumbers those after it. With fewer
// than CONDITION_TYPE_COUNT rows the table still compiles, leaving null keywords at the end.
const EVENT_TYPE g_conditionTypes[CONDITION_TYPE_COUNT] = {
    {"CONDITION_EQUAL", 0xC0, "データA ＝ データB"},  // 0
    {"CONDITION_NOT_EQUAL", 0xC0, "データA ≠ データB"},  // 1
    {"CONDITION_LARGE", 0xC0, "データA ＞ データB"},  // 2
    {"CONDITION_LARGE_EQUAL", 0xC0, "データA ≧ データB"},  // 3
    {"CONDITION_SMALL", 0xC0, "データA ＜ データB"},  // 4
    {"CONDITION_SMALL_EQUAL", 0xC0, "データA ≦ データB"},  // 5
    {"CONDITION_DAINYUU", 0xC0, "変数(ﾃﾞｰﾀA)に演算式(ﾃﾞｰﾀB)を代入(条件には無関係)"},  // 6
    {"CONDITION_DOKURITSU", 0x01, "大名Aが独立大名"},  // 7
    {"CONDITION_JUUZOKU_SHINJUU_UNSPECIFIC", 0x01, "大名Aが従属・臣従大名（主家は特定しない）"},  // 8
    {"CONDITION_JUUZOKU_UNSPECIFIC", 0x01, "大名Aが従属大名（主家は特定しない）"},  // 9
    {"CONDITION_SHINJUU_UNSPECIFIC", 0x01, "大名Aが臣従大名（主家は特定しない）"},  // 10
    {"CONDITION_JUUZOKU_SHINJUU_SPECIFIC", 0x03, "大名Aが大名Bの従属・臣従大名"},  // 11
    {"CONDITION_JUUZOKU_SPECIFIC", 0x03, "大名Aが大名Bの従属大名"},  // 12
    {"CONDITION_SHINJUU_SPECIFIC", 0x03, "大名Aが大名Bの臣従大名"},  // 13
    {"CONDITION_NOT_JUUZOKU_SHINJUU_SPECIFIC", 0x03, "大名Aが大名Bの従属・臣従大名ではない"},  // 14
    {"CONDITION_NOT_JUUZOKU_SPECIFIC", 0x03, "大名Aが大名Bの従属大名ではない"},  // 15
    {"CONDITION_NOT_SHINJUU_SPECIFIC", 0x03, "大名Aが大名Bの臣従大名ではない"},  // 16
    {"CONDITION_TEKITAI", 0x03, "大名Aと大名Bが敵対"},  // 17
    {"CONDITION_NOT_TEKITAI", 0x03, "大名Aと大名Bが非敵対（不戦同盟・従属・臣従）"},  // 18
    {"CONDITION_RINSETSU", 0x03, "大名Aと大名Bの城（臣従含む）が隣接"},  // 19
    {"CONDITION_NOT_RINSETSU", 0x03, "大名Aと大名Bの城（臣従含む）が隣接していない"},  // 20
    {"CONDITION_DAIMYOU_METSUBOU", 0x01, "大名Aが滅亡済み"},  // 21
    {"CONDITION_DAIMYOU_EXIST", 0x01, "大名Aが生存している"},  // 22
    {"CONDITION_SHIRO_OWNER1", 0x05, "城Aが大名A（従属・臣従大名含まず）の所有"},  // 23
    {"CONDITION_SHIRO_OWNER2", 0x05, "城Aが大名A（従属大名含まず、臣従大名含む）の所有"},  // 24
    {"CONDITION_SHIRO_OWNER3", 0x05, "城Aが大名A（従属・臣従大名含む）の所有"},  // 25
    {"CONDITION_SHIRO_NOT_OWNER1", 0x05, "城Aが大名A（従属・臣従大名含まず）の所有ではない"},  // 26
    {"CONDITION_SHIRO_NOT_OWNER2", 0x05, "城Aが大名A（従属大名含まず、臣従大名含む）の所有ではない"},  // 27
    {"CONDITION_SHIRO_NOT_OWNER3", 0x05, "城Aが大名A（従属・臣従大名含む）の所有ではない"},  // 28
    {"CONDITION_BUSHOU_EXIST", 0x10, "武将Aが存在している（登場済みで死亡していない）"},  // 29
    {"CONDITION_BUSHOU_NOT_EXIST", 0x10, "武将Aが存在していない（未登場か死亡済み）"},  // 30
    {"CONDITION_BUSHOU_NOT_APPEAR", 0x10, "武将Aが未登場"},  // 31
    {"CONDITION_BUSHOU_DEAD", 0x10, "武将Aが死亡済み"},  // 32
    {"CONTITION_BUSHOU_SHOZOKU", 0x11, "武将Aが大名Aに所属"},  // 33
    {"CONTITION_BUSHOU_NOT_SHOZOKU", 0x11, "武将Aが大名A以外に所属"},  // 34
    {"CONTITION_BUSHOU_TOUSHU_UNSPECIFIC", 0x10, "武将Aが当主（大名は特定しない）"},  // 35
    {"CONTITION_BUSHOU_NOT_TOUSHU_UNSPECIFIC", 0x10, "武将Aが当主ではない（大名は特定しない）"},  // 36
    {"CONTITION_BUSHOU_TOUSHU_SPECIFIC", 0x11, "武将Aが大名Aの当主"},  // 37
    {"CONTITION_BUSHOU_NOT_TOUSHU_SPECIFIC", 0x11, "武将Aが大名Aの当主ではない"},  // 38
    {"CONTITION_BUSHOU_AT_SHIRO", 0x14, "武将Aが城A内に在城"},  // 39
    {"CONTITION_BUSHOU_NOT_AT_SHIRO", 0x14, "武将Aが城A内には居ない"},  // 40
    {"CONDITION_NOT_PLAYER_DAIMYOU", 0x01, "大名Aがプレイヤー担当ではない"},  // 41
    {"CONDITION_PLAYER_DAIMYOU", 0x01, "大名Aがプレイヤー担当"},  // 42
    {"CONDITION_NOT_PLAYER_BUSHOU", 0x10, "武将Aがプレイヤー担当大名家の武将ではない"},  // 43
    {"CONDITION_PLAYER_BUSHOU", 0x10, "武将Aがプレイヤー担当大名家の武将"},  // 44
    {"CONDITION_SHIRO_HOUI", 0x04, "城Aが包囲されている"},  // 45
    {"CONDITION_SHIRO_NOT_HOUI", 0x04, "城Aが包囲されていない"},  // 46
    {"CONDITION_QUESTION_YES", 0x80, "質問文(データB)を表示し、YESが選択された"},  // 47
    {"CONDITION_QUESTION_NO", 0x80, "質問文(データB)を表示し、NOが選択された"},  // 48
};

// Descriptions here number their operands 1 and 2 instead of A and B, with the same flag bits:
// 0x50 in row 2 is OPERAND_BUSHOU1 plus OPERAND_DATA1. Operand order matters and differs from the
// conditions: rows 15 and 16 make daimyou 2 the subordinate of daimyou 1, while conditions 11 to
// 13 ask whether A is the subordinate of B. Row 25 copies from bushou 2 into bushou 1. Rows 66 and
// 67 take the question from data 2 and put the answer into the variable in data 1. Rows 62 and 65
// have flags 0, meaning no operand at all.
const EVENT_TYPE g_happeningTypes[HAPPENING_TYPE_COUNT] = {
    {"HAPPENING_DAINYUU", 0xC0, "変数(ﾃﾞｰﾀ1)に演算式(ﾃﾞｰﾀ2)を代入"},  // 0
    {"HAPPENING_ADD", 0xC0, "変数(ﾃﾞｰﾀ1)に演算式(ﾃﾞｰﾀ2)を加算"},  // 1
    {"HAPPENING_BUSHOU_KAIMEI", 0x50, "武将1をﾃﾞｰﾀ1に改名"},  // 2
    {"HAPPENING_SHIRO_KAIMEI", 0x44, "城1をﾃﾞｰﾀ1に改名"},  // 3
    {"HAPPENING_DAIMYOU_KAIMEI", 0x41, "大名1をﾃﾞｰﾀ1に改名"},  // 4
    {"HAPPENING_DOKURITSU", 0x01, "大名1が独立"},  // 5
    {"HAPPENING_SANKA_DOKURITSU", 0x01, "大名1の従属・臣従大名が全て独立"},  // 6
    {"HAPPENING_BUSHOU_DEAD", 0x10, "武将1強制死亡"},  // 7
    {"HAPPENING_BUSHOU_APPEAR", 0x10, "武将1強制登場"},  // 8
    {"HAPPENING_SHUKUTEKI", 0x03, "大名1と大名2を宿敵化"},  // 9
    {"HAPPENING_KYOUSEI_SHUKUTEKI", 0x03, "大名1と大名2を強制宿敵化（主家の同盟関係無視）"},  // 10
    {"HAPPENING_NOT_SHUKUTEKI", 0x03, "大名1と大名2を宿敵解除"},  // 11
    {"HAPPENING_SHUKUTEKI_ALL", 0x01, "大名1と他の全大名を宿敵化"},  // 12
    {"HAPPENING_NOT_SHUKUTEKI_ALL", 0x01, "大名1と他の全大名を宿敵解除"},  // 13
    {"HAPPENING_FUSEN_DOUMEI", 0x03, "大名1と大名2を不戦同盟(非独立大名でも強制締結)"},  // 14
    {"HAPPENING_JUUZOKU", 0x03, "大名2が大名1に従属"},  // 15
    {"HAPPENING_SHINJUU", 0x03, "大名2が大名1に臣従"},  // 16
    {"HAPPENING_HEIDON", 0x03, "大名1が大名2の城を全て併呑（大名2は滅亡）"},  // 17
    {"HAPPENING_HEIDON2", 0x03, "大名1が大名2の城と武将を全て併呑（大名2は滅亡）"},  // 18
    {"HAPPENING_BUSHOU_ASHIGARU_PLUS", 0x50, "武将1の足軽兵数にﾃﾞｰﾀ1を加算"},  // 19
    {"HAPPENING_BUSHOU_KIBA_PLUS", 0x50, "武将1の騎馬兵数にﾃﾞｰﾀ1を加算"},  // 20
    {"HAPPENING_BUSHOU_TEPPOU_PLUS", 0x50, "武将1の鉄砲数にﾃﾞｰﾀ1を加算"},  // 21
    {"HAPPENING_DAIMYOU_ASHIGARU_PLUS", 0x41, "大名1の全武将の足軽兵数にﾃﾞｰﾀ1を加算"},  // 22
    {"HAPPENING_DAIMYOU_KIBA_PLUS", 0x41, "大名1の全武将の騎馬数にﾃﾞｰﾀ1を加算"},  // 23
    {"HAPPENING_DAIMYOU_TEPPOU_PLUS", 0x41, "大名1の全武将の鉄砲数にﾃﾞｰﾀ1を加算"},  // 24
    {"HAPPENING_BUSHOU_PARAM_COPY", 0x30, "武将2の能力値を武将1にコピー"},  // 25
    {"HAPPENING_SHIRO_MAX_LEVEL", 0x44, "城1の最大レベルをﾃﾞｰﾀ1に変更"},  // 26
    {"HAPPENING_SHIRO_MAX_KOKUDAKA", 0x44, "城1の最大石高をﾃﾞｰﾀ1に変更"},  // 27
    {"HAPPENING_SHIRO_MAX_KEIZAI", 0x44, "城1の最大町経済をﾃﾞｰﾀ1に変更"},  // 28
    {"HAPPENING_SHIRO_MAX_KOUZAN", 0x44, "城1の最大鉱山をﾃﾞｰﾀ1に変更"},  // 29
    {"HAPPENING_SHIRO_LEVEL_PLUS", 0x44, "城1のレベルにﾃﾞｰﾀ1を加算"},  // 30
    {"HAPPENING_SHIRO_KOKUDAKA_PLUS", 0x44, "城1の石高にﾃﾞｰﾀ1を加算"},  // 31
    {"HAPPENING_SHIRO_KEIZAI_PLUS", 0x44, "城1の町経済にﾃﾞｰﾀ1を加算"},  // 32
    {"HAPPENING_SHIRO_KOUZAN_PLUS", 0x44, "城1の鉱山にﾃﾞｰﾀ1を加算"},  // 33
    {"HAPPENING_SHIRO_MINSHUU_PLUS", 0x44, "城1の民衆支持にﾃﾞｰﾀ1を加算"},  // 34
    {"HAPPENING_SHIRO_SHUBIHEI_PLUS", 0x44, "城1の守備兵数にﾃﾞｰﾀ1を加算"},  // 35
    {"HAPPENING_SHIRO_HYOUROU_PLUS", 0x44, "城1の兵糧にﾃﾞｰﾀ1を加算"},  // 36
    {"HAPPENING_SHIRO_KOUEKISEN_PLUS", 0x44, "城1の交易船数にﾃﾞｰﾀ1を加算"},  // 37
    {"HAPPENING_DAIMYOU_SHIRO_LEVEL_PLUS", 0x41, "大名1の全城のレベルにﾃﾞｰﾀ1を加算"},  // 38
    {"HAPPENING_DAIMYOU_KOKUDAKA_PLUS", 0x41, "大名1の全城の石高にﾃﾞｰﾀ1を加算"},  // 39
    {"HAPPENING_DAIMYOU_KEIZAI_PLUS", 0x41, "大名1の全城の町経済にﾃﾞｰﾀ1を加算"},  // 40
    {"HAPPENING_DAIMYOU_KOUZAN_PLUS", 0x41, "大名1の全城の鉱山にﾃﾞｰﾀ1を加算"},  // 41
    {"HAPPENING_DAIMYOU_MINSHUU_PLUS", 0x41, "大名1の全城の民衆支持にﾃﾞｰﾀ1を加算"},  // 42
    {"HAPPENING_DAIMYOU_SHUBIHEI_PLUS", 0x41, "大名1の全城の守備兵数にﾃﾞｰﾀ1を加算"},  // 43
    {"HAPPENING_DAIMYOU_HYOUROU_PLUS", 0x41, "大名1の全城の兵糧にﾃﾞｰﾀ1を加算"},  // 44
    {"HAPPENING_DAIMYOU_KOUEKISEN_PLUS", 0x41, "大名1の全城の交易船数にﾃﾞｰﾀ1を加算"},  // 45
    {"HAPPENING_DAIMYO_KOUDOU_TYPE_NORMAL", 0x01, "大名1の行動ﾀｲﾌﾟを標準に変更"},  // 46
    {"HAPPENING_DAIMYO_KOUDOU_TYPE_STATIC", 0x01, "大名1の行動ﾀｲﾌﾟを移動・出陣なしに変更"},  // 47
    {"HAPPENING_DAIMYO_KOUDOU_TYPE_NOATTACK", 0x01, "大名1の行動ﾀｲﾌﾟを出陣なしに変更"},  // 48
    {"HAPPENING_BUSHOU_SHOZOKU_CHANGE", 0x11, "武将1を大名1の所属に変更"},  // 49
    {"HAPPENING_SHIRO_SHOZOKU_CHANGE", 0x05, "城1を大名1の領地に変更"},  // 50
    {"HAPPENING_SEASON_EVENT", 0x40, "季節イベント(ﾃﾞｰﾀ1:季節ｲﾍﾞﾝﾄID)発動"},  // 51
    {"HAPPENING_SHIRO_TYPE_CHANGE", 0x44, "城1の城ﾀｲﾌﾟをﾃﾞｰﾀ1(城ﾀｲﾌﾟIDまたは番号)に変更"},  // 52
    {"HAPPENING_TETTAI1", 0x04, "城1の包囲軍を撤退させる"},  // 53
    {"HAPPENING_TETTAI2", 0x01, "大名1の城を攻める包囲軍を撤退させる"},  // 54
    {"HAPPENING_TETTAI3", 0x01, "大名1が他家を攻める包囲軍を撤退させる"},  // 55
    {"HAPPENING_BUSHOU_SOUZOKU_DAIMYO", 0x11, "武将1の相続権所有大名家を大名1に変更"},  // 56
    {"HAPPENING_BUSHOU_INIT_SHIRO", 0x14, "武将1(未登場)の登場城を城1に変更"},  // 57
    {"HAPPENING_BUSHOU_KEISHOU", 0x50, "武将1の継承順位をﾃﾞｰﾀ1に変更"},  // 58
    {"HAPPENING_TOUSHU_CHANGE", 0x10, "武将1を強制的に当主にする"},  // 59
    {"HAPPENING_DAIMYOU_SHIKIN", 0x41, "大名1の資金をデータ1にする"},  // 60
    {"HAPPENING_BUSHOU_MOVE", 0x14, "武将1を城1に強制移動"},  // 61
    {"HAPPENING_GAME_END", 0x00, "ゲーム終了（統一メッセージなし）"},  // 62
    {"HAPPENING_GAME_END2", 0x01, "ゲーム終了（大名1の統一メッセージあり）"},  // 63
    {"HAPPENING_SUBROUTINE_CALL", 0x40, "ｻﾌﾞﾙｰﾁﾝ呼び出し(ﾃﾞｰﾀ1:条件ｲﾍﾞﾝﾄID)"},  // 64
    {"HAPPENING_SAVE_READ_ONLY_DATA", 0x00, "閲覧専用形式でセーブ"},  // 65
    {"HAPPENING_QUESTION_MULTI", 0xC0, "質問文と選択肢(ﾃﾞｰﾀ2:'/'区切り)を表示し、選択結果を変数(ﾃﾞｰﾀ1)に代入"},  // 66
    {"HAPPENING_INPUT_NUMBER", 0xC0, "質問文(ﾃﾞｰﾀ2)を表示し、数値入力結果を変数(ﾃﾞｰﾀ1)に代入"},  // 67
};

}  // namespace Scenwright
