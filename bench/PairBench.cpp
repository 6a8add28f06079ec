// Per pair: each collide test beside its peers on the same fixed seeded pairs, and on how many
// pairs each peer gives our answer.
#include "bench/Exact.h"
#include "bench/Peers.h"
#include "bench/Report.h"
#include "tests/support/Pairs.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Pairs::Pair;

// How one peer did on one set. Same and the counts in both arrays add up to the number of pairs,
// as Contest::Peer puts each pair in exactly one of them. Benchmark is the registered name, by
// which PrintTables finds the timing.
struct PeerRow {
    std::string Peer;
    std::string Benchmark;
    int Same = 0;
    std::array<int, Exact::PlaceCount> OursOnly{}; // pairs only we call overlapping, by place
    std::array<int, Exact::PlaceCount> PeerOnly{}; // pairs only the peer calls overlapping
};

// One of our tests on one set of pairs, with the peers it met there. Overlapping counts our own
// answers, not the exact depths.
struct Row {
    std::string Test;
    std::string Set;
    std::string Benchmark;
    int Pairs = 0;
    int Overlapping = 0;
    std::vector<PeerRow> Peers;
};

// The rows are added while the benchmarks are registered and read by PrintTables, which prints
// them in the order they were added.
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

// Times test over every pair of the set, in order, as a collision pass would.
template <typename Shape, typename Test>
void Time(const std::string& name, std::vector<Pair<Shape>> pairs, Test test) {
    // The benchmark runs after this function has returned, so the lambda has to own the pairs.
    // Through the shared pointer, copies of the lambda share one set instead of copying it.
    const auto shared = std::make_shared<const std::vector<Pair<Shape>>>(std::move(pairs));
    benchmark::RegisterBenchmark(name.c_str(), [shared, test](benchmark::State& state) {
        for (auto _ : state) {
            int32_t hits = 0;
            for (const Pair<Shape>& pair : *shared) {
                hits += test(pair.First, pair.Second) ? 1 : 0;
            }
            // Without a use of hits the compiler could drop the tests being timed.
            benchmark::DoNotOptimize(hits);
        }
        // The size of the set is the item count of one iteration, so that NsPerItem can be printed
        // as time per pair.
        Report::CountItems(state, static_cast<double>(shared->size()));
    });
}

// Runs the test once on each pair, outside any timing. Answer k belongs to pair k, and
// Contest::Peer compares by that position.
template <typename Shape, typename Test>
std::vector<bool> Answers(const std::vector<Pair<Shape>>& pairs, Test test) {
    std::vector<bool> answers;
    answers.reserve(pairs.size());
    for (const Pair<Shape>& pair : pairs) {
        answers.push_back(test(pair.First, pair.Second));
    }
    return answers;
}

// Converts each shape of each pair for a peer.
template <typename From, typename Convert>
auto Converted(const std::vector<Pair<From>>& pairs, Convert convert) {
    using To = decltype(convert(pairs.front().First));
    // The call to front() above is only an operand of decltype and is never run, so an empty set
    // does no harm. Converting here, ahead of the benchmark, keeps its cost out of the peer's
    // time.
    std::vector<Pair<To>> converted;
    converted.reserve(pairs.size());
    for (const Pair<From>& pair : pairs) {
        converted.push_back({convert(pair.First), convert(pair.Second)});
    }
    return converted;
}

// Builds the key that ties a registered benchmark to its timing, such as
// "pair/CirclesCollide/near/ours". Ratio builds it again from literals, so both sides must use the
// same words.
std::string Name(const std::string& test, const std::string& set, const std::string& who) {
    return "pair/" + test + "/" + set + "/" + who;
}

// Registers ours and each peer on one set, and works out where they agree.
template <typename Shape, typename Ours> class Contest {
  public:
    // The placed vector must hold one entry for each pair, in the order of the pairs. The index is
    // read before the new row is pushed, so it is the position that row will take.
    Contest(std::string test, std::string set, const std::vector<Pair<Shape>>& pairs, Ours collide,
            std::vector<Exact::Place> placed)
        : index(Rows().size()), places(std::move(placed)), ours(Answers(pairs, collide)) {
        Row row;
        row.Test = std::move(test);
        row.Set = std::move(set);
        // The parameters have been moved from by now, so the name is built from the row's own
        // strings.
        row.Benchmark = Name(row.Test, row.Set, "ours");
        row.Pairs = static_cast<int>(pairs.size());
        for (const bool answer : ours) {
            row.Overlapping += answer ? 1 : 0;
        }
        Time(row.Benchmark, pairs, collide);
        Rows().push_back(row);
    }

    // The pairs must be the constructor's pairs in the same order, at most converted to the peer's
    // type, because answer k is held against ours[k] and placed by places[k].
    template <typename PeerShape, typename Test>
    void Peer(const std::string& peer, const std::vector<Pair<PeerShape>>& pairs, Test test) {
        Row& row = Rows()[index];
        PeerRow peerRow;
        peerRow.Peer = peer;
        peerRow.Benchmark = Name(row.Test, row.Set, peer);
        const std::vector<bool> theirs = Answers(pairs, test);
        for (size_t k = 0; k < theirs.size(); ++k) {
            const auto place = static_cast<size_t>(places[k]);
            if (theirs[k] == ours[k]) {
                ++peerRow.Same;
            } else if (ours[k]) {
                // If we say overlapping, the peer says apart and the exact depth is 0.00005, the
                // pair counts here under BarelyOverlapping.
                ++peerRow.OursOnly.at(place);
            } else {
                ++peerRow.PeerOnly.at(place);
            }
        }
        row.Peers.push_back(peerRow);
        Time(peerRow.Benchmark, pairs, test);
    }

  private:
    // A position and not a pointer, because the vector may move its rows when a later contest adds
    // one.
    size_t index;
    std::vector<Exact::Place> places;
    std::vector<bool> ours;
};

template <typename Shape, typename Depth>
std::vector<Exact::Place> Places(const std::vector<Pair<Shape>>& pairs, Depth depth) {
    std::vector<Exact::Place> places;
    places.reserve(pairs.size());
    for (const Pair<Shape>& pair : pairs) {
        places.push_back(Exact::PlaceOf(depth(pair.First, pair.Second)));
    }
    return places;
}

void RegisterCircles(const std::string& set, const Pairs::CirclePairs& pairs) {
    Contest contest("CirclesCollide", set, pairs, Col2D::CirclesCollide,
                    Places(pairs, Exact::CircleDepth));
    contest.Peer("squared distance", pairs, Peers::PlainCircles);
}

void RegisterAxisRects(const std::string& set, const Pairs::AxisRectPairs& pairs) {
    Contest contest("AxisRectsCollide", set, pairs, Col2D::AxisRectsCollide,
                    Places(pairs, Exact::AxisRectDepth));
    contest.Peer("plain intervals", pairs, Peers::PlainAxisRects);
}

// Our rectangles and Box2D's polygons are both made from the same tilt pairs, so the answers
// compare like with like. The two Box2D tests share one converted set.
void RegisterOrientedRects(const std::string& set, const std::vector<Pair<Pairs::TiltRect>>& tilt) {
    const Pairs::OrientedRectPairs pairs = Pairs::Shapes(tilt);
    Contest contest("OrientedRectsCollide", set, pairs, Col2D::OrientedRectsCollide,
                    Places(pairs, Exact::OrientedRectDepth));
    const auto boxes = Converted(tilt, Peers::ToBox2D);
    contest.Peer("Box2D b2TestOverlap", boxes, Peers::Box2DTestOverlap);
    contest.Peer("Box2D b2CollidePolygons", boxes, Peers::Box2DCollidePolygons);
}

void RegisterSpheres(const std::string& set, const Pairs::SpherePairs& pairs) {
    Contest contest("SpheresCollide", set, pairs, Col3D::SpheresCollide,
                    Places(pairs, Exact::SphereDepth));
    contest.Peer("squared distance", pairs, Peers::PlainSpheres);
}

void RegisterOrientedBoxes(const std::string& set, const std::vector<Pair<Pairs::Crate>>& crates) {
    const Pairs::OrientedBoxPairs pairs = Pairs::Shapes(crates);
    std::vector<Exact::Place> places;
    for (const auto& pair : pairs) {
        // The depth is a BoxDepths here, which selects the PlaceOf that can tell EdgeAgainstEdge
        // from a plain gap.
        places.push_back(Exact::PlaceOf(Exact::OrientedBoxDepth(pair.First, pair.Second)));
    }
    Contest contest("OrientedBoxesCollide", set, pairs, Col3D::OrientedBoxesCollide,
                    std::move(places));
    contest.Peer("FCL OBB::overlap", Converted(crates, Peers::ToFcl), Peers::FclOverlap);
    contest.Peer("ODE dBoxTouchesBox", Converted(crates, Peers::ToOde), Peers::OdeBoxTouchesBox);
}

double Percent(int part, int whole) {
    return 100.0 * part / whole;
}

// Lists the places that occur, in enum order: 2 under BarelyApart and 1 under EdgeAgainstEdge give
// "2 apart by 0.0001 or less, or touching; 1 apart along an edge-against-edge direction only".
std::string Where(const std::array<int, Exact::PlaceCount>& counts) {
    std::string where;
    for (int k = 0; k < Exact::PlaceCount; ++k) {
        if (counts.at(static_cast<size_t>(k)) > 0) {
            where += (where.empty() ? "" : "; ") +
                     std::to_string(counts.at(static_cast<size_t>(k))) + " " +
                     Exact::PlaceName(static_cast<Exact::Place>(k));
        }
    }
    return where.empty() ? "none" : where;
}

// The order here is the order of the table rows. Each set is drawn from a fixed seed.
void Register() {
    RegisterCircles("scene", Pairs::SceneCircles(Pairs::SceneSeed));
    RegisterCircles("near", Pairs::NearCircles(Pairs::NearSeed));
    RegisterAxisRects("scene", Pairs::SceneAxisRects(Pairs::SceneSeed));
    RegisterAxisRects("near", Pairs::NearAxisRects(Pairs::NearSeed));
    RegisterOrientedRects("scene", Pairs::SceneTiltRects(Pairs::SceneSeed));
    RegisterOrientedRects("near", Pairs::NearTiltRects(Pairs::NearSeed));
    RegisterSpheres("scene", Pairs::SceneSpheres(Pairs::SceneSeed));
    RegisterSpheres("near", Pairs::NearSpheres(Pairs::NearSeed));
    RegisterOrientedBoxes("scene", Pairs::SceneCrates(Pairs::SceneSeed));
    RegisterOrientedBoxes("near", Pairs::NearCrates(Pairs::NearSeed));
}

// Below 1 means ours is faster: 12 ns against a peer's 30 ns gives 0.4.
double Ratio(const std::string& test, const std::string& set, const std::string& peer) {
    return Report::NsPerItem(Name(test, set, "ours")) / Report::NsPerItem(Name(test, set, peer));
}

// Needs the rows from Register and the timings of a finished run, so it can only come after both.
void PrintTables() {
    std::printf("\n### Per pair\n\n");
    std::printf(
        "| test | set | pairs | overlapping | ours ns/pair | peer | peer ns/pair | ours / peer "
        "| same answer |\n");
    std::printf("|---|---|---:|---:|---:|---|---:|---:|---:|\n");
    for (const Row& row : Rows()) {
        const double ours = Report::NsPerItem(row.Benchmark);
        for (const PeerRow& peer : row.Peers) {
            const double theirs = Report::NsPerItem(peer.Benchmark);
            std::printf("| `%s` | %s | %d | %.1f %% | %s | %s | %s | %s | %.2f %% |\n",
                        row.Test.c_str(), row.Set.c_str(), row.Pairs,
                        Percent(row.Overlapping, row.Pairs), Report::Figure(ours, 1).c_str(),
                        peer.Peer.c_str(), Report::Figure(theirs, 1).c_str(),
                        Report::Figure(ours / theirs, 2).c_str(), Percent(peer.Same, row.Pairs));
        }
    }
    std::printf("\n### Goals, as ratios measured in this run\n\n");
    std::printf("| goal | measured | reached |\n|---|---:|---|\n");
    // The set and peer names must match the strings given at registration letter for letter, or
    // the key names no benchmark.
    const double rects = Ratio("OrientedRectsCollide", "scene", "Box2D b2TestOverlap");
    const double boxes = Ratio("OrientedBoxesCollide", "scene", "FCL OBB::overlap");
    std::printf(
        "| `OrientedRectsCollide` at most 0.5 x `b2TestOverlap`, scene pairs | %s x | %s |\n",
        Report::Figure(rects, 2).c_str(), rects <= 0.5 ? "yes" : "no");
    std::printf(
        "| `OrientedBoxesCollide` at most 1 x FCL `OBB::overlap`, scene pairs | %s x | %s |\n",
        Report::Figure(boxes, 2).c_str(), boxes <= 1 ? "yes" : "no");
    std::printf("\n### Where the answers differ\n\n");
    std::printf("Each pair placed by its depth of overlap, worked out in extended precision from "
                "the stored corners.\n\n");
    std::printf("| test | set | peer | only ours overlap | only the peer overlaps |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Row& row : Rows()) {
        for (const PeerRow& peer : row.Peers) {
            // A peer that agreed on every pair has nothing to list in this table.
            if (peer.Same == row.Pairs) {
                continue;
            }
            std::printf("| `%s` | %s | %s | %s | %s |\n", row.Test.c_str(), row.Set.c_str(),
                        peer.Peer.c_str(), Where(peer.OursOnly).c_str(),
                        Where(peer.PeerOnly).c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    return Report::RunAndPrint(argc, argv, Register, PrintTables);
}
