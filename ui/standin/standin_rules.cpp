// Stand-in for the rules and the save file while their own libraries are empty;
// dropped from the build as soon as they land.
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <chrono>
#include <cmath>
#include <random>

#include "clock_random.h"
#include "rules.h"
#include "savefile.h"

namespace popuran {

namespace {
Number checked(int v) {
  if (v < -32768 || v > 32767) throw OverflowError("overflow");
  return static_cast<Number>(v);
}
void add(Number& n, int d) { n = checked(n + d); }
}  // namespace

std::string numberText(int n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }
std::string plainNumberText(int n) { return std::to_string(n); }

Number ransu(Number n, RandomSource& random) {
  random.reseedFromClock();
  const double r = random.draw();
  return checked(static_cast<int>(std::floor(n * r + 1.0)));
}

void parachange(Module1& s, RandomSource& r, Number a, Number b, Number c, Number d, Number e) {
  add(s.sikin, a);
  add(s.miryoku, ransu(b, r));
  add(s.tairyoku, ransu(c, r));
  add(s.kasyouryoku, ransu(d, r));
  add(s.kakusi, ransu(e, r));
}

void kazuhyouji(Module1& s, Screen& screen) {
  for (Number* n : {&s.sikin, &s.miryoku, &s.tairyoku, &s.kasyouryoku, &s.kakusi})
    if (*n < 0) *n = 0;
  screen.showAttributes(numberText(s.sikin), numberText(s.miryoku), numberText(s.tairyoku),
                        numberText(s.kasyouryoku));
}

void newGame(Module1& s, RandomSource& random) {
  s.sikin = 500;
  s.miryoku = ransu(20, random);
  s.tairyoku = ransu(20, random);
  s.kasyouryoku = ransu(20, random);
  s.kakusi = 100;
}

bool jikanhyouji(Module1& s, Screen& screen) {
  const int month = s.syuu / 4 - ((s.syuu % 4 != 0 && s.syuu < 0) ? 1 : 0);
  if (s.syuu > 47) {
    s.syuu = 0;
    kasyou(screen);
    return true;
  }
  screen.showCalendar(numberText(month + 1), numberText(s.syuu % 4 + 1));
  add(s.syuu, 1);
  return false;
}

void kasyou(Screen& screen) { screen.leaveForContest(); }

void updraw(Screen& screen, const std::string& k, const std::string& kazu) {
  screen.setMessage(k + "が" + kazu + "になりましたよ。");
}
void textdraw(Screen& screen, const std::string& bun) { screen.setMessage(bun); }
void nottext(Screen& screen, const std::string& k) { screen.setMessage(k + "が足りません。"); }

namespace {
void roll(Module1& s, RandomSource& r, int threshold, int change) {
  if (static_cast<int>(std::floor(10 * r.draw())) > threshold) add(s.hirou, change);
}
}  // namespace

void BEI(Module1& s, RandomSource& r, Screen& screen) {
  if (s.tairyoku < 10) return nottext(screen, "体力");
  const Number a = ransu(s.miryoku, r);
  const Number b = ransu(s.kasyouryoku, r);
  add(s.sikin, a + b);
  add(s.tairyoku, -10);
  parachange(s, r, 0, -2, 0, 2, -15);
  screen.showPicture(Sheet::C2, 1);
  kazuhyouji(s, screen);
  add(s.hirou, 1);
  updraw(screen, "営業は大成功です。" + s.kaigyou + "資金", numberText(s.sikin));
  jikanhyouji(s, screen);
}

void BKA(Module1& s, RandomSource& r, Screen& screen) {
  if (s.sikin < 20) return nottext(screen, "資金");
  parachange(s, r, -20, -2, -10, 10, -15);
  screen.showPicture(Sheet::C1, 3);
  roll(s, r, 4, 1);
  kazuhyouji(s, screen);
  updraw(screen, "歌唱力", numberText(s.kasyouryoku));
  jikanhyouji(s, screen);
}

void BSU(Module1& s, RandomSource& r, Screen& screen) {
  if (s.sikin < 15) return nottext(screen, "資金");
  add(s.sikin, -15);
  parachange(s, r, -15, 10, -2, 0, -3);
  screen.showPicture(Sheet::C1, 2);
  kazuhyouji(s, screen);
  updraw(screen, "魅力", numberText(s.miryoku));
  jikanhyouji(s, screen);
  roll(s, r, 8, -1);
}

void BYA(Module1& s, RandomSource& r, Screen& screen) {
  parachange(s, r, 0, -5, 15, -5, 10);
  screen.showPicture(Sheet::C1, 1);
  kazuhyouji(s, screen);
  textdraw(screen, "休みました。体力などが回復しました。");
  jikanhyouji(s, screen);
  roll(s, r, 5, -1);
}

void BTA(Module1& s, RandomSource& r, Screen& screen) {
  if (s.sikin < 5) return nottext(screen, "資金");
  parachange(s, r, -5, 2, 10, 0, -10);
  screen.showPicture(Sheet::C1, 4);
  kazuhyouji(s, screen);
  updraw(screen, "体力", numberText(s.tairyoku));
  jikanhyouji(s, screen);
  roll(s, r, 6, 1);
}

void BIME(const Module1& s, Screen& screen) {
  if (s.hirou >= 5) {
    screen.showPicture(Sheet::C2, 2);
    screen.setMessage(s.namae + "は元気がありません。");
    screen.playVoice("mouyametai.wav");
  } else if (s.hirou >= 3) {
    screen.showPicture(Sheet::C2, 3);
    screen.playVoice("tukaretawa.wav");
    screen.setMessage(s.namae + "は少し疲れてるみたいです。");
  } else {
    screen.showPicture(Sheet::C2, 4);
    screen.playVoice("ohayou.wav");
    screen.setMessage(s.namae + "は元気そうです。");
  }
}

ClockRandom::ClockRandom() = default;
double ClockRandom::draw() { return std::uniform_int_distribution<int>(0, (1 << 24) - 1)(engine_) / 16777216.0; }
void ClockRandom::reseedFromClock() {
  engine_.seed(engine_() ^ static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

namespace save {

namespace {
void putNumber(std::vector<std::uint8_t>& out, std::size_t record, Number n) {
  out[record * kRecordSize] = static_cast<std::uint8_t>(n & 0xff);
  out[record * kRecordSize + 1] = static_cast<std::uint8_t>((n >> 8) & 0xff);
}
Number getNumber(std::span<const std::uint8_t> b, std::size_t record) {
  const std::size_t at = record * kRecordSize;
  if (at + 2 > b.size()) return 0;
  return static_cast<Number>(b[at] | (b[at + 1] << 8));
}
void putText(std::vector<std::uint8_t>& out, std::size_t record, const std::string& text) {
  QStringEncoder sjis("Shift_JIS");
  QByteArray bytes = sjis.encode(QString::fromStdString(text));
  bytes.truncate(126);
  putNumber(out, record, static_cast<Number>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<long>(record * kRecordSize + 2));
}
std::string getText(std::span<const std::uint8_t> b, std::size_t record) {
  const std::size_t at = record * kRecordSize;
  const int length = std::min<int>(getNumber(b, record), 126);
  if (length <= 0 || at + 2 + static_cast<std::size_t>(length) > b.size()) return "";
  QStringDecoder sjis("Shift_JIS");
  QString text = sjis.decode(QByteArray(reinterpret_cast<const char*>(b.data() + at + 2), length));
  return text.toStdString();
}
}  // namespace

std::vector<std::uint8_t> encode(const Module1& s) {
  std::vector<std::uint8_t> out(kRecordSize * kRecordCount, 0);
  putNumber(out, 0, s.syuu);
  putNumber(out, 1, s.sikin);
  putNumber(out, 2, s.miryoku);
  putNumber(out, 3, s.tairyoku);
  putNumber(out, 4, s.kasyouryoku);
  putNumber(out, 5, s.kakusi);
  putText(out, 6, s.nama);
  putText(out, 7, s.myouji);
  putText(out, 8, s.namae);
  putNumber(out, 9, s.hirou);
  return out;
}

void decode(std::span<const std::uint8_t> b, Module1& s) {
  s.syuu = getNumber(b, 0);
  s.sikin = getNumber(b, 1);
  s.miryoku = getNumber(b, 2);
  s.tairyoku = getNumber(b, 3);
  s.kasyouryoku = getNumber(b, 4);
  s.kakusi = getNumber(b, 5);
  s.nama = getText(b, 6);
  s.myouji = getText(b, 7);
  s.namae = getText(b, 8);
  s.hirou = getNumber(b, 9);
}

void hozon(const Module1& s, const std::filesystem::path& file) {
  QFile out(QString::fromStdString(file.string()));
  if (std::filesystem::is_directory(file) || !out.open(QIODevice::ReadWrite)) throw SaveError("セーブファイルに書き込めません。");
  const auto bytes = encode(s);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

void readRecords(Module1& s, const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  if (std::filesystem::is_directory(file) || !in.open(QIODevice::ReadWrite)) throw SaveError("セーブファイルを読み込めません。");
  const QByteArray bytes = in.read(static_cast<qint64>(kRecordSize * kRecordCount));
  decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())), s);
}

bool YOMIKOMI(Module1& s, Screen& screen, const std::filesystem::path& file) {
  readRecords(s, file);
  screen.showName(s.namae);
  kazuhyouji(s, screen);
  return jikanhyouji(s, screen);
}

bool loadInGame(Module1& s, Screen& screen, const std::filesystem::path& file) {
  if (YOMIKOMI(s, screen, file)) return true;
  kazuhyouji(s, screen);
  return jikanhyouji(s, screen);
}

}  // namespace save
}  // namespace popuran
