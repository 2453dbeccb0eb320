// tavoru-cli checking, splitting and normalising a mailing list on the real
// datasets, served from a file:// folder.
#include <gtest/gtest.h>

#include "cli_process.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

namespace {

using clitest::run_cli;

// Each test gets a temporary folder plus a download base URL pointing at a site that holds the
// real datasets, set through the environment for the fixture's lifetime.
class CliCheck : public ::testing::Test {
 protected:
  testsupport::TempDir cwd_{true};
  testsupport::TempDir site_;
  // Members are built in declaration order, so site_ exists before its path is handed to
  // real_data_site here.
  testsupport::ScopedEnv env_{"TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site_.path())};
};

// One row per case: the written code, the address, the office name, and the
// check's three columns.
TEST_F(CliCheck, EveryVerdictOnRealData) {
  // row holds the three input columns, and verdict holds the three columns the check appends.
  const struct {
    const char* what;
    const char* row;       // 郵便番号,住所,会社名
    const char* verdict;   // 判定,正しい郵便番号,備考
  } cases[] = {
      {"the right code", "100-0001,東京都千代田区千代田1-1,", "一致,100-0001,"},
      {"a neighbour's code", "100-0001,東京都千代田区丸の内2-7-2,", "不一致,100-0005,1桁違い"},
      {"a neighbour's code, no typo", "102-0072,東京都千代田区丸の内2-7-2,", "不一致,100-0005,"},
      {"one digit off", "064-0821,北海道札幌市中央区大通西25-1,", "不一致,064-0820,1桁違い"},
      {"two neighbouring digits swapped", "046-0820,北海道札幌市中央区大通西25-1,",
       "番号なし,064-0820,隣り合う2桁の入れ替え"},
      {"an office's code at its address", "060-8621,北海道札幌市中央区北一条西6丁目1-2,",
       "事業所の番号,060-0001,事業所：株式会社　日本経済新聞社　札幌支社（住所が合っています）"},
      {"an office's code and its name", "060-8621,北海道札幌市中央区北一条西6丁目1-2,株式会社日本経済新聞社札幌支社",
       "一致,060-8621,事業所名で一致"},
      {"an office's code elsewhere", "060-8621,東京都千代田区千代田1-1,",
       "事業所の番号,100-0001,事業所：株式会社　日本経済新聞社　札幌支社（住所が違います。事業所の住所："
       "北海道札幌市中央区北一条西６丁目１－２アーバンネット札幌ビル２Ｆ）"},
      {"a code of no dataset", "999-9999,東京都千代田区千代田1-1,", "番号なし,100-0001,"},
      {"an address that cannot be read", "100-0001,存在しない県存在しない市1-1,",
       "住所不明,,市区町村が見つかりません"},
      {"an undecidable address, the code a candidate", "060-0810,北海道札幌市北区北十条西,",
       "候補複数,001-0010 060-0810,記入の番号は候補の一つです"},
      {"an undecidable address, the code no candidate", "060-0001,北海道札幌市北区北十条西,",
       "候補複数,001-0010 060-0810,記入の番号は候補にありません"},
  };
  // The expected output is the input row followed by the check's columns, so each case adds one
  // line to both texts.
  std::string input = "郵便番号,住所,会社名\n";
  std::string expected = "郵便番号,住所,会社名,判定,正しい郵便番号,備考\n";
  for (const auto& c : cases) {
    input += std::string(c.row) + "\n";
    expected += std::string(c.row) + "," + c.verdict + "\n";
  }
  // A row without a code is not checked.
  input += ",東京都千代田区千代田1-1,\n";
  // A row with no postal code keeps its cells and gets three empty check columns.
  expected += ",東京都千代田区千代田1-1,,,,\n";

  // --check reads the CSV from standard input and writes the annotated CSV to standard output.
  const auto result = run_cli({"--check"}, input);
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string out = result.out;
  // The output is compared line by line, so a mismatch is reported with the case's name. Both
  // texts are walked by the same offset, which holds while earlier lines match; the whole-text
  // check below covers the rest.
  for (std::size_t start = 0, line = 0; start < expected.size(); ++line) {
    // The expected text always ends in '\n', so find never returns npos here, and +1 takes in the
    // newline.
    const std::size_t end = expected.find('\n', start) + 1;
    // The output may be shorter than expected. npos then makes substr take the rest of the output.
    const std::size_t out_end = out.find('\n', start);
    const std::string what = line == 0 ? "header" : line <= std::size(cases) ? cases[line - 1].what : "no code";
    EXPECT_EQ(out.substr(start, out_end == std::string::npos ? std::string::npos : out_end + 1 - start),
              expected.substr(start, end - start))
        << what;
    start = end;
  }
  // The whole text is compared as well, which also catches extra output lines past the expected
  // ones.
  EXPECT_EQ(out, expected);
  // The summary counts every verdict, as the last status line.
  EXPECT_NE(result.err.find("一致 2 件 ／ 不一致 3 件 ／ 候補複数 2 件 ／ 住所不明 1 件 ／ 番号なし 2 件 ／ 事業所の番号 2 件 "
                            "(郵便番号データ："),
            std::string::npos)
      << result.err;
}

// --check also works on the list's own zipcode,address form, on columns spread by header names,
// and on columns chosen by number. Without a code column it is refused.
TEST_F(CliCheck, TheListFormAndAnAddressOverColumns) {
  // The address list's own form gets the check's columns after its own.
  const auto own = run_cli({"--check", "--quiet", "--no-hyphen"}, "zipcode,address\n1000001,東京都千代田区千代田1-1\n");
  EXPECT_EQ(own.status, 0) << own.err;
  // In the list form a row number column comes first, and an empty note is written as a quoted
  // empty string.
  EXPECT_EQ(own.out, "row,zipcode,address,判定,正しい郵便番号,備考\n1,1000001,東京都千代田区千代田1-1,一致,1000001,\"\"\n");

  // Columns recognised by their headers are joined for the search and kept as they were.
  const auto spread = run_cli({"--check", "--quiet"},
                              "〒,都道府県,市区町村,町名,番地,建物\n"
                              "100-0005,東京都,千代田区,丸の内,2-7-2,JPタワー\n"
                              "064-0820,,札幌市中央区,大通西,25-1,\n");
  // Prefecture, municipality, town, block number and building are recognised by their headers and
  // joined into one address for the lookup. The cells themselves are written back unchanged.
  EXPECT_EQ(spread.status, 0) << spread.err;
  // An empty prefecture cell still resolves, because the rest of the address is enough.
  EXPECT_EQ(spread.out,
            "〒,都道府県,市区町村,町名,番地,建物,判定,正しい郵便番号,備考\n"
            // The building is read too: JPタワー has a code of its own.
            "100-0005,東京都,千代田区,丸の内,2-7-2,JPタワー,不一致,100-7090,\n"
            "064-0820,,札幌市中央区,大通西,25-1,,一致,064-0820,\n");

  // Chosen by number, in the order given.
  const auto chosen = run_cli({"--check", "--quiet", "--no-header", "--zipcode-column", "1", "--address-columns", "3,2"},
                              "100-0001,千代田1-1,東京都千代田区\n");
  // With --no-header, column 1 is the code and columns 3 then 2 are joined in that order, giving
  // 東京都千代田区千代田1-1, whose code matches.
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(chosen.out, "100-0001,千代田1-1,東京都千代田区,一致,100-0001,\n");

  // The header 住所 names only an address, so --check has no code column and exits with usage status
  // 2.
  const auto missing = run_cli({"--check", "--quiet"}, "住所\n東京都千代田区千代田1-1\n");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--check needs a postal code column"), std::string::npos) << missing.err;
}

// One writing per case: the columns of --split, and --normalize's one text,
// the same for every writing of one place.
TEST_F(CliCheck, SplitAndNormalizeOnRealData) {
  // parts holds the five columns --split appends. normalized holds the one column --normalize
  // appends, expected to be the same text for every spelling of one place.
  const struct {
    const char* what;
    const char* address;
    const char* parts;  // 都道府県,市区町村,町域,番地等,建物
    const char* normalized;
  } cases[] = {
      {"written in full", "東京都千代田区丸の内2-7-2", "東京都,千代田区,丸の内,2-7-2,", "東京都千代田区丸の内2-7-2"},
      {"prefecture left out; full-width; 丁目番号", "千代田区丸の内２丁目７番２号", "東京都,千代田区,丸の内,2-7-2,",
       "東京都千代田区丸の内2-7-2"},
      {"written with a variant", "東京都千代田区丸ノ内2-7-2", "東京都,千代田区,丸の内,2-7-2,", "東京都千代田区丸の内2-7-2"},
      {"a building and floor", "東京都千代田区丸の内2-7-2 JPタワー 3階", "東京都,千代田区,丸の内,2-7-2,JPタワー 3階",
       "東京都千代田区丸の内2-7-2 JPタワー 3階"},
      {"county left out; 条 in kanji in the data", "東神楽町ひじり野北1条1丁目1-1",
       "北海道,上川郡東神楽町,ひじり野北一条,1-1-1,", "北海道上川郡東神楽町ひじり野北一条1-1-1"},
      {"a town of a remark", "北海道札幌市中央区大通西25-1", "北海道,札幌市中央区,大通西,25-1,",
       "北海道札幌市中央区大通西25-1"},
      {"a town the data does not list: as written", "東京都千代田区存在しない町1-1", "東京都,千代田区,存在しない町,1-1,",
       "東京都千代田区存在しない町1-1"},
      {"a town the data does not list; a 条 after it", "東京都千代田区存在しない町2条3丁目5",
       "東京都,千代田区,存在しない町2条,3-5,", "東京都千代田区存在しない町2条3-5"},
      {"a Kyoto street description: as written", "京都府京都市中京区烏丸通御池下る虎屋町566-1",
       "京都府,京都市中京区,烏丸通御池下る虎屋町,566-1,", "京都府京都市中京区烏丸通御池下る虎屋町566-1"},
      {"丁目 and dashes mixed", "東京都千代田区丸の内2丁目7-2", "東京都,千代田区,丸の内,2-7-2,", "東京都千代田区丸の内2-7-2"},
      {"a building after a dash", "東京都千代田区丸の内2-7-2-JPタワー", "東京都,千代田区,丸の内,2-7-2,JPタワー",
       "東京都千代田区丸の内2-7-2 JPタワー"},
      {"a fourth number: a room", "東京都千代田区丸の内2-7-2-405", "東京都,千代田区,丸の内,2-7-2,405号室",
       "東京都千代田区丸の内2-7-2 405号室"},
      {"chome and sub-number only; a numeral in the name", "東京都千代田区丸の内3丁目5号 一番館",
       "東京都,千代田区,丸の内,3丁目5号,一番館", "東京都千代田区丸の内3丁目5号 一番館"},
      {"a name with spaces; room", "東京都千代田区丸の内２－７－２　三井　ビル　３０５号室",
       "東京都,千代田区,丸の内,2-7-2,三井 ビル 305号室", "東京都千代田区丸の内2-7-2 三井 ビル 305号室"},
      {"floor written F; small kana in the name", "北海道札幌市中央区北一条西6丁目1-2アーバンネット札幌ビル2F",
       "北海道,札幌市中央区,北一条西,6-1-2,アーバンネット札幌ビル 2階",
       "北海道札幌市中央区北一条西6-1-2 アーバンネット札幌ビル 2階"},
      {"地割", "岩手県岩手郡葛巻町葛巻第40地割57番地", "岩手県,岩手郡葛巻町,葛巻,第40地割57,",
       "岩手県岩手郡葛巻町葛巻第40地割57"},
      {"a floor below ground and a note", "東京都千代田区丸の内2-7-2 B1F 山田様",
       "東京都,千代田区,丸の内,2-7-2,地下1階 山田様", "東京都千代田区丸の内2-7-2 地下1階 山田様"},
      {"an address that cannot be read", "存在しない県存在しない市1-1", ",,,,", ""},
  };
  // The first column carries the case description, so every row stays unique, and the address is
  // the second column.
  std::string input = "氏名,住所\n";
  std::string split = "氏名,住所,都道府県,市区町村,町域,番地等,建物\n";
  std::string normalized = "氏名,住所,正規化住所\n";
  for (const auto& c : cases) {
    input += std::string(c.what) + "," + c.address + "\n";
    split += std::string(c.what) + "," + c.address + "," + c.parts + "\n";
    normalized += std::string(c.what) + "," + c.address + "," + c.normalized + "\n";
  }
  // Both modes read the same input, so each case's address is checked by --split and by
  // --normalize.
  const auto split_run = run_cli({"--split", "--quiet"}, input);
  EXPECT_EQ(split_run.status, 0) << split_run.err;
  EXPECT_EQ(split_run.out, split);
  const auto normalize_run = run_cli({"--normalize", "--quiet"}, input);
  EXPECT_EQ(normalize_run.status, 0) << normalize_run.err;
  EXPECT_EQ(normalize_run.out, normalized);
}

}  // namespace
