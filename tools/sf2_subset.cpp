// Writes a SoundFont holding only what a song plays: its presets, and of each
// only the zones that sound for the notes the song plays on it, with their
// instruments and samples.
//
// usage: sf2_subset FULL.sf2 PRESETS OUT.sf2
// PRESETS: one preset a line, "bank program note...", as make_song.py writes.
#include <libinstpatch/libinstpatch.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Notes = std::set<int>;
using Locale = std::pair<int, int>;  // bank, program

[[noreturn]] void fail(const std::string& what, GError* err = nullptr) {
  std::fprintf(stderr, "sf2_subset: %s%s%s\n", what.c_str(), err ? ": " : "", err ? err->message : "");
  std::exit(1);
}

std::map<Locale, Notes> readPresets(const char* path) {
  std::ifstream in(path);
  if (!in) fail(std::string("cannot read ") + path);
  std::map<Locale, Notes> presets;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int bank = 0, program = 0, note = 0;
    if (!(fields >> bank >> program)) continue;
    Notes& notes = presets[{bank, program}];
    while (fields >> note) notes.insert(note);
  }
  return presets;
}

// The notes of `notes` that fall in the zone's key range.
Notes inRange(IpatchSF2Zone* zone, const Notes& notes) {
  IpatchSF2GenAmount amount;
  int low = 0, high = 127;
  if (ipatch_sf2_gen_item_get_amount(IPATCH_SF2_GEN_ITEM(zone), IPATCH_SF2_GEN_NOTE_RANGE, &amount)) {
    low = amount.range.low;
    high = amount.range.high;
  }
  Notes hit;
  for (int note : notes)
    if (note >= low && note <= high) hit.insert(note);
  return hit;
}

// The children of `container` of one type, each with a reference held.
template <typename T>
std::vector<T*> children(gpointer container, GType type) {
  std::vector<T*> items;
  IpatchList* list = ipatch_container_get_children(IPATCH_CONTAINER(container), type);
  for (GList* p = list->items; p; p = p->next) {
    g_object_ref(p->data);
    items.push_back(static_cast<T*>(p->data));
  }
  g_object_unref(list);
  return items;
}

}  // namespace

// FluidR3's stereo sample links point at one unrelated sample; the reader warns
// about each of them. Players pan the two halves by their zones, not by links.
void quietAboutStereoLinks(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (!g_str_has_prefix(message, "Duplicate stereo link")) g_log_default_handler(domain, level, message, nullptr);
}

int main(int argc, char** argv) {
  if (argc != 4) fail("usage: sf2_subset FULL.sf2 PRESETS OUT.sf2");
  g_log_set_default_handler(quietAboutStereoLinks, nullptr);
  const std::map<Locale, Notes> wanted = readPresets(argv[2]);
  ipatch_init();

  GError* err = nullptr;
  IpatchSF2File* source = ipatch_sf2_file_new();
  IpatchFileHandle* in = ipatch_file_open(IPATCH_FILE(source), argv[1], "r", &err);
  if (!in) fail(std::string("cannot open ") + argv[1], err);
  IpatchSF2Reader* reader = ipatch_sf2_reader_new(in);
  IpatchSF2* sf2 = ipatch_sf2_reader_load(reader, &err);
  if (!sf2) fail(std::string("cannot read ") + argv[1], err);

  // Presets: keep the wanted ones, and of those the zones their notes reach.
  std::map<IpatchSF2Inst*, Notes> instNotes;
  std::set<Locale> found;
  for (IpatchSF2Preset* preset : children<IpatchSF2Preset>(sf2, IPATCH_TYPE_SF2_PRESET)) {
    int bank = 0, program = 0;
    ipatch_sf2_preset_get_midi_locale(preset, &bank, &program);
    const auto want = wanted.find({bank, program});
    if (want == wanted.end()) {
      ipatch_item_remove(IPATCH_ITEM(preset));
    } else {
      found.insert(want->first);
      for (IpatchSF2PZone* zone : children<IpatchSF2PZone>(preset, IPATCH_TYPE_SF2_PZONE)) {
        const Notes hit = inRange(IPATCH_SF2_ZONE(zone), want->second);
        if (hit.empty()) {
          ipatch_item_remove(IPATCH_ITEM(zone));
        } else {
          auto* inst = IPATCH_SF2_INST(ipatch_sf2_zone_peek_link_item(IPATCH_SF2_ZONE(zone)));
          instNotes[inst].insert(hit.begin(), hit.end());
        }
        g_object_unref(zone);
      }
    }
    g_object_unref(preset);
  }
  for (const auto& [locale, notes] : wanted)
    if (!found.count(locale))
      fail("no preset " + std::to_string(locale.first) + ":" + std::to_string(locale.second) + " in " + argv[1]);

  // Instruments: keep the zones the kept preset zones' notes reach.
  std::set<IpatchSF2Sample*> samples;
  for (IpatchSF2Inst* inst : children<IpatchSF2Inst>(sf2, IPATCH_TYPE_SF2_INST)) {
    const auto notes = instNotes.find(inst);
    if (notes == instNotes.end()) {
      ipatch_item_remove(IPATCH_ITEM(inst));
    } else {
      for (IpatchSF2IZone* zone : children<IpatchSF2IZone>(inst, IPATCH_TYPE_SF2_IZONE)) {
        if (inRange(IPATCH_SF2_ZONE(zone), notes->second).empty()) {
          ipatch_item_remove(IPATCH_ITEM(zone));
        } else {
          auto* sample = IPATCH_SF2_SAMPLE(ipatch_sf2_zone_peek_link_item(IPATCH_SF2_ZONE(zone)));
          samples.insert(sample);
          if (IpatchSF2Sample* other = ipatch_sf2_sample_peek_linked(sample)) samples.insert(other);
        }
        g_object_unref(zone);
      }
      // An instrument left without zones sounds nothing for these notes, but
      // the writer would still give it a bag: drop it and the zones that use it.
      if (ipatch_container_count(IPATCH_CONTAINER(inst), IPATCH_TYPE_SF2_IZONE) == 0) {
        IpatchList* users = ipatch_sf2_get_zone_references(IPATCH_ITEM(inst));
        for (GList* p = users->items; p; p = p->next) ipatch_item_remove(IPATCH_ITEM(p->data));
        g_object_unref(users);
        ipatch_item_remove(IPATCH_ITEM(inst));
      }
    }
    g_object_unref(inst);
  }

  // Samples: keep those the kept zones play, with their stereo partners.
  for (IpatchSF2Sample* sample : children<IpatchSF2Sample>(sf2, IPATCH_TYPE_SF2_SAMPLE)) {
    if (!samples.count(sample)) ipatch_item_remove(IPATCH_ITEM(sample));
    g_object_unref(sample);
  }

  IpatchSF2File* target = ipatch_sf2_file_new();
  IpatchFileHandle* out = ipatch_file_open(IPATCH_FILE(target), argv[3], "w", &err);
  if (!out) fail(std::string("cannot write ") + argv[3], err);
  IpatchSF2Writer* writer = ipatch_sf2_writer_new(out, sf2);
  if (!ipatch_sf2_writer_save(writer, &err)) fail(std::string("cannot write ") + argv[3], err);
  // The reader and writer close their files.
  g_object_unref(writer);
  g_object_unref(target);
  g_object_unref(sf2);
  g_object_unref(reader);
  g_object_unref(source);
  return 0;
}
