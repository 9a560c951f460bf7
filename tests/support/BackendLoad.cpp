/*
 * Runs client threads against one or more backends while keeping a ledger of each account, then
 * compares the backends' balances, orders and stock with those ledgers. RunBackendLoad creates the
 * accounts and reads their starting state, starts one thread per client looping over RunOne, and
 * calls Check once the threads have joined. Each request goes through LoadClient::Post, which
 * signs it, picks a backend that is not marked down and records its latency or its missing reply.
 * The threads share the Shared object: books under their own mutexes, counters and flags as
 * atomics, faults under a separate mutex.
 */
#include "support/BackendLoad.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "engine/json/Json.h"
#include "engine/net/Url.h"
#include "support/SignedForm.h"

namespace test {
namespace {

using Clock = std::chrono::steady_clock;
using Fields = engine::FormFields;

// What a request changes of an account, as far as the checks see.
struct Change {
    // Serves both as a signed difference and as an account's absolute state: spending 30 gold is
    // gold -30, while a start of 1000 gold is gold 1000.
    int64_t gold = 0, diamond = 0, points = 0, orders = 0;

    Change& operator+=(const Change& o) {
        gold += o.gold, diamond += o.diamond, points += o.points, orders += o.orders;
        return *this;
    }
    Change operator-(const Change& o) const {
        return {gold - o.gold, diamond - o.diamond, points - o.points, orders - o.orders};
    }
    bool operator==(const Change&) const = default;
    std::string Text() const {
        return "gold " + std::to_string(gold) + ", diamond " + std::to_string(diamond) + ", points " +
               std::to_string(points) + ", orders " + std::to_string(orders);
    }
};

// One account's ledger, kept by every client that uses it.
struct Book {
    std::mutex mutex;
    std::string uid;
    Change start;
    // Spending enters here as a negative amount, unlike reserved, which holds positive amounts.
    Change acknowledged;             // what replies said was done
    Change reserved;                 // spending sent and not acknowledged (unanswered spending stays)
    // Kept as separate entries rather than a sum, because each request may on its own have been
    // done or not, and Explained tries the combinations.
    std::vector<Change> unanswered;  // done or not
    int offers = 0, unansweredOffers = 0, grants = 0;

    // Whether amount can surely be spent of balance; reserves it when so.
    bool Reserve(int64_t Change::*balance, int64_t amount) {
        std::lock_guard lock(mutex);
        // Counts only what is certain: unanswered additions are left out and unanswered spending
        // stays reserved. With a start of 100, acknowledged -30 and reserved 50, an amount of 20
        // passes and 21 is refused. Test and reservation share one lock, so two clients cannot
        // both claim the same balance.
        if (start.*balance + acknowledged.*balance - reserved.*balance < amount) return false;
        reserved.*balance += amount;
        return true;
    }
};

struct Reply {
    bool answered = false;
    int status = 0;
    // Null when the reply was not valid JSON, which makes Succeeded false even with status 200.
    engine::Json body;

    bool Succeeded() const {
        return answered && status == 200 && body.is_object() && body.value("State", "") == "success";
    }
    std::string Text() const {
        return answered ? std::to_string(status) + " " + engine::DumpJson(body) : "no reply";
    }
};

struct Shared {
    // A reference, so the options must outlive the run and its threads.
    const BackendLoadOptions& options;
    // Held by pointer because a Book contains a mutex and cannot be moved when the vector grows.
    // The vector itself is filled before the threads start and not changed afterwards, so reading
    // it needs no lock.
    std::vector<std::unique_ptr<Book>> books;
    std::unique_ptr<std::atomic<bool>[]> down;
    std::atomic<bool> stop{false};
    // Set just before the kill, so that a lost reply from the killed backend counts as expected
    // rather than as a fault.
    std::atomic<bool> killing{false};
    std::atomic<uint64_t> sent{0};
    std::atomic<uint64_t> unanswered{0};
    std::atomic<uint64_t> soldOut{0};
    std::mutex faultsMutex;
    std::vector<std::string> faults;

    explicit Shared(const BackendLoadOptions& o)
        : options(o), down(std::make_unique<std::atomic<bool>[]>(o.baseUrls.size())) {}

    void Fault(std::string what) {
        std::lock_guard lock(faultsMutex);
        // Keeps the first 50 messages, so that a backend failing each request does not flood the
        // result.
        if (faults.size() < 50) faults.push_back(std::move(what));
    }
};

// One client: a kept-alive connection to each backend it uses, and the latencies of its replies.
class LoadClient {
  public:
    LoadClient(Shared& shared, int backend) : shared_(shared), backend_(backend) {}

    // Signs the fields (sorted by name; a login's empty UID is not signed) and posts them.
    Reply Post(const std::string& endpoint, Fields fields) {
        fields = SignedForm(endpoint, std::move(fields), shared_.options.key);

        size_t backends = shared_.options.baseUrls.size();
        // Moves this client on for good, since backend_ keeps the new index: with three backends
        // and number 2 down, it goes on with 0. Counting the tries ends the loop even when all of
        // them are marked down.
        for (size_t tried = 0; tried < backends && shared_.down[backend_]; ++tried)
            backend_ = (backend_ + 1) % static_cast<int>(backends);
        shared_.sent++;
        auto begin = Clock::now();
        auto result = Connection(backend_).Post(("/" + endpoint).c_str(), engine::EncodeForm(fields),
                                                "application/x-www-form-urlencoded");
        Reply reply;
        if (!result) {
            shared_.unanswered++;
            // Only the backend named in the options, and only once the kill has begun, may leave a
            // request unanswered. Marking it down steers the other clients away before they try it
            // too.
            if (shared_.killing && backend_ == shared_.options.killedBackend) {
                shared_.down[backend_] = true;
            } else {
                shared_.Fault(endpoint + " to backend " + std::to_string(backend_) +
                              " got no reply: " + httplib::to_string(result.error()));
            }
            return reply;
        }
        // Any reply counts here, whatever its status, so the number of latencies is also the
        // number of answered requests.
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        reply.answered = true;
        reply.status = result->status;
        reply.body = engine::ParseJson(result->body).value_or(engine::Json());
        return reply;
    }

    std::vector<double> latencies;

  private:
    httplib::Client& Connection(int backend) {
        auto& client = clients_[backend];
        // Connected on first use and then kept, so a client that stays on one backend opens no
        // connection to the others.
        if (!client) {
            // "http://127.0.0.1:<port>/"
            std::string url = shared_.options.baseUrls[static_cast<size_t>(backend)];
            std::string hostPort = url.substr(url.find("//") + 2);
            hostPort.pop_back();
            size_t colon = hostPort.rfind(':');
            client = std::make_unique<httplib::Client>(hostPort.substr(0, colon),
                                                       std::stoi(hostPort.substr(colon + 1)));
            client->set_keep_alive(true);
            client->set_tcp_nodelay(true);
            client->set_connection_timeout(5);
            // In seconds. A reply that takes longer counts as unanswered, though the backend may
            // still have done the work.
            client->set_read_timeout(20);
            client->set_write_timeout(5);
        }
        return *client;
    }

    Shared& shared_;
    int backend_;
    std::map<int, std::unique_ptr<httplib::Client>> clients_;
};

// A constant, so the Time field is the same in each request and does not depend on the clock.
std::string Now() {
    return "2024-05-06 07:08:09";
}

enum class Op { Login, Add, Spend, Settle, Reward, Exchange };

// The mix: logins, additions and spending of each balance, settlements, rewards and exchanges.
Op PickOp(std::mt19937_64& random) {
    // The weights add up to 100, the range of the roll, so each is a percentage. Changing one
    // means adjusting another: a smaller sum sends the rest to Login below, a larger one cuts off
    // the last entries.
    static const std::pair<Op, int> weights[] = {{Op::Login, 20},  {Op::Add, 25},    {Op::Spend, 25},
                                                 {Op::Settle, 12}, {Op::Reward, 10}, {Op::Exchange, 8}};
    int roll = static_cast<int>(random() % 100);
    // Walks the table, subtracting each weight passed: a roll of 50 becomes 30 after Login and 5
    // after Add, which is below 25 and picks Spend.
    for (auto [op, weight] : weights) {
        if (roll < weight) return op;
        roll -= weight;
    }
    return Op::Login;
}

// In the order of the backend's Type field, which RunOne sends as index + 1.
int64_t Change::*const kBalances[] = {&Change::gold, &Change::diamond, &Change::points};

void Unexpected(Shared& shared, const std::string& what, const Reply& reply) {
    // A missing reply is passed over, because Post has already decided whether it is a fault.
    if (reply.answered) shared.Fault(what + " failed: " + reply.Text());
}

// One request (a reward: two) on a random account, with its ledger kept.
void RunOne(Shared& shared, LoadClient& client, std::mt19937_64& random) {
    Book& book = *shared.books[random() % shared.books.size()];
    // From 1 to most, never 0; callers that want 0 included subtract 1.
    auto amount = [&](int most) { return static_cast<int64_t>(random() % static_cast<uint64_t>(most)) + 1; };
    auto done = [&](const Change& change) {
        std::lock_guard lock(book.mutex);
        book.acknowledged += change;
    };
    auto doubt = [&](const Change& change) {
        std::lock_guard lock(book.mutex);
        book.unanswered.push_back(change);
    };
    auto release = [&](int64_t Change::*balance, int64_t spent) {
        std::lock_guard lock(book.mutex);
        book.reserved.*balance -= spent;
    };
    Op op = PickOp(random);
    size_t kind = random() % 3;  // gold, diamond, points
    int64_t a = amount(100);
    // Spending that the balance may not cover turns into an addition of the same amount, so a
    // refusal of spending is always a fault and the balance recovers.
    if (op == Op::Spend && !book.Reserve(kBalances[kind], a)) op = Op::Add;
    switch (op) {
        case Op::Login: {
            Reply reply = client.Post("gateway/login", {{"Time", Now()}, {"UID", book.uid}});
            // The body carries a Status of its own; a reply without one reads as 0 and is
            // reported.
            if (!reply.Succeeded() || reply.body.value("Status", 0) != 200)
                Unexpected(shared, "a login", reply);
            break;
        }
        case Op::Add:
        case Op::Spend: {
            bool spend = op == Op::Spend;
            Change change;
            change.*kBalances[kind] = spend ? -a : a;
            Reply reply = client.Post("gateway/addPoints", {{"OpType", spend ? "2" : "1"},
                                                            {"Points", std::to_string(a)},
                                                            {"Type", std::to_string(kind + 1)},
                                                            {"UID", book.uid}});
            if (reply.Succeeded()) {
                // The change is booked before its reservation is released. In between the amount
                // counts twice, which can only make Reserve too careful; the other order would
                // briefly show money already spent as available.
                done(change);
                if (spend) release(kBalances[kind], a);
            } else if (!reply.answered) {
                // The reservation is not released here: the spending may have been done, so the
                // amount can no longer be relied on.
                doubt(change);
            } else {
                Unexpected(shared, spend ? "spending" : "an addition", reply);
                // A refusal means nothing was taken, so the amount becomes available again.
                if (spend) release(kBalances[kind], a);
            }
            break;
        }
        case Op::Settle: {
            // Gold 1 to 100, diamond 0 to 9, points 0 to 49. Braces evaluate from left to right,
            // so a given seed draws the same values for the same fields.
            Change change{amount(100), amount(10) - 1, amount(50) - 1, 0};
            Reply reply = client.Post("gateway/sett", {{"Diamond", std::to_string(change.diamond)},
                                                       {"Gold", std::to_string(change.gold)},
                                                       {"Points", std::to_string(change.points)},
                                                       {"Stage", std::to_string(amount(200))},
                                                       {"UID", book.uid}});
            if (reply.Succeeded()) {
                done(change);
            } else if (!reply.answered) {
                doubt(change);
            } else {
                Unexpected(shared, "a settlement", reply);
            }
            break;
        }
        case Op::Reward: {
            Reply offer = client.Post("gateway/getRewardGold", {{"UID", book.uid}});
            {
                // In a block of its own, so the book is not locked while the next request is on
                // its way.
                std::lock_guard lock(book.mutex);
                if (offer.Succeeded()) ++book.offers;
                // The backend may have made this offer even though the client did not hear of it,
                // so Check allows a grant for it.
                if (!offer.answered) ++book.unansweredOffers;
            }
            if (!offer.Succeeded()) {
                Unexpected(shared, "a reward offer", offer);
                break;
            }
            Reply receive = client.Post("gateway/receivePoints", {{"Points", "100"}, {"UID", book.uid}});
            if (receive.Succeeded()) {
                // A reply without Points reads as -1 and is reported. A grant of 0 is accepted:
                // the request succeeded but gave nothing, and it does not count towards grants.
                int64_t granted = receive.body.value("Points", int64_t{-1});
                if (granted != 0 && granted != 100)
                    shared.Fault("a reward granted " + std::to_string(granted));
                std::lock_guard lock(book.mutex);
                book.acknowledged.points += granted;
                book.grants += granted > 0;
            } else if (!receive.answered) {
                // Assumes the full 100, the only nonzero grant accepted above; Explained may also
                // take it as not done.
                doubt({0, 0, 100, 0});
            } else {
                Unexpected(shared, "receiving a reward", receive);
            }
            break;
        }
        case Op::Exchange: {
            int64_t price = shared.options.goodsPrice;
            // An account that may not afford the goods sends nothing in this round.
            if (!book.Reserve(&Change::points, price)) break;
            Reply reply =
                client.Post("gateway/exchange", {{"Address", "Road 1"},
                                                 {"GoodsID", std::to_string(shared.options.goodsId)},
                                                 {"PhoneNumber", "123"},
                                                 {"UID", book.uid},
                                                 {"UserName", "Li"}});
            if (reply.Succeeded()) {
                // The fourth value counts the order, which is later matched against the account's
                // order list.
                done({0, 0, -price, 1});
                release(&Change::points, price);
            } else if (!reply.answered) {
                doubt({0, 0, -price, 1});
            } else {
                // Running out of stock comes as status 200 with this message, and is counted
                // instead of reported. Like any other refusal it costs nothing, so the points are
                // released below.
                if (reply.status == 200 && reply.body.value("Msg", "") == "商品已兑完") {
                    shared.soldOut++;
                } else {
                    Unexpected(shared, "an exchange", reply);
                }
                release(&Change::points, price);
            }
            break;
        }
    }
}

// Whether some of the unanswered requests, done, make up diff exactly.
bool Explained(const Change& diff, const std::vector<Change>& unanswered) {
    // Up to 20 requests give at most 1,048,576 subsets; each further one would double the work.
    if (unanswered.size() > 20) {
        // Too many to try each subset: each balance must lie within what they could have done.
        Change low, high;
        // Sums losses and gains apart: with +30 and -50 gold unanswered, a gold difference from
        // -50 to 30 is accepted. This is looser than the exact search, since balances are judged
        // separately.
        for (const Change& c : unanswered)
            for (auto balance : {&Change::gold, &Change::diamond, &Change::points, &Change::orders})
                (c.*balance < 0 ? low : high).*balance += c.*balance;
        for (auto balance : {&Change::gold, &Change::diamond, &Change::points, &Change::orders})
            if (diff.*balance < low.*balance || diff.*balance > high.*balance) return false;
        return true;
    }
    // Each bit says whether one request was done. Mask 0 means none was, so with an empty list
    // only a difference of zero passes.
    for (uint32_t mask = 0; mask < (1u << unanswered.size()); ++mask) {
        Change sum;
        for (size_t i = 0; i < unanswered.size(); ++i)
            if (mask & (1u << i)) sum += unanswered[i];
        if (sum == diff) return true;
    }
    return false;
}

// An account's balances and its orders of the goods, read through the backend.
std::optional<Change> ReadAccount(LoadClient& client, const BackendLoadOptions& options,
                                  const std::string& uid) {
    Reply login = client.Post("gateway/login", {{"Time", Now()}, {"UID", uid}});
    Reply orders = client.Post("gateway/exchangeOrderList", {{"Time", Now()}, {"UID", uid}});
    // Both replies are needed, or the account would be compared with made-up zeros.
    if (!login.Succeeded() || !orders.Succeeded()) return std::nullopt;
    Change change{login.body.value("Gold", int64_t{0}), login.body.value("Diamond", int64_t{0}),
                  login.body.value("TotalPoints", int64_t{0}), 0};
    // Data is a string that itself contains JSON, so it has to be parsed a second time.
    auto rows = engine::ParseJson(orders.body.value("Data", ""));
    if (!rows || !rows->is_array()) return std::nullopt;
    // The comparison adds 1 for each row of the goods under test; goodsId is text in this list,
    // while id is a number in the goods list.
    for (const auto& row : *rows)
        change.orders += row.value("goodsId", "") == std::to_string(options.goodsId);
    return change;
}

std::optional<int64_t> ReadStock(LoadClient& client, const BackendLoadOptions& options) {
    Reply list = client.Post("gateway/goodsList", {{"Time", Now()}});
    auto rows = list.Succeeded() ? engine::ParseJson(list.body.value("Data", "")) : std::nullopt;
    if (!rows || !rows->is_array()) return std::nullopt;
    for (const auto& row : *rows)
        if (row.value("id", -1) == options.goodsId) return row.value("num", int64_t{0});
    return std::nullopt;
}

// Runs after the clients have joined, so the books are read without their locks.
void Check(Shared& shared, LoadClient& client, int64_t startStock) {
    int64_t orders = 0;
    for (auto& book : shared.books) {
        auto final = ReadAccount(client, shared.options, book->uid);
        if (!final) {
            shared.Fault("account " + book->uid + " could not be read afterwards");
            continue;
        }
        // Taken from the backend's own lists, so orders whose reply was lost count towards the
        // stock as well.
        orders += final->orders;
        // What the acknowledged changes leave open: a start of 1000, acknowledged -100 and a final
        // 850 give -50, which passes only if unanswered requests can add up to -50.
        Change diff = *final - book->start - book->acknowledged;
        if (!Explained(diff, book->unanswered))
            shared.Fault("account " + book->uid + " holds " + final->Text() +
                         "; its start and the acknowledged " + "changes leave a difference of " +
                         diff.Text() + ", which " + std::to_string(book->unanswered.size()) +
                         " unanswered requests cannot explain");
        // Each grant must have an offer behind it; this catches an offer paid out twice even where
        // the points themselves add up.
        if (book->grants > book->offers + book->unansweredOffers)
            shared.Fault("account " + book->uid + " was granted " + std::to_string(book->grants) +
                         " stage rewards for " + std::to_string(book->offers + book->unansweredOffers) +
                         " offers");
    }
    auto stock = ReadStock(client, shared.options);
    if (!stock) {
        shared.Fault("the goods list could not be read afterwards");
    } else if (startStock - *stock != orders) {
        shared.Fault("the stock went from " + std::to_string(startStock) + " to " + std::to_string(*stock) +
                     " for " + std::to_string(orders) + " orders");
    }
}

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    // With 200 values and 0.99 this is index 198; the minimum keeps a fraction of 1 inside the
    // vector.
    size_t at =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    // Puts only the wanted element in its sorted place, which is cheaper than a full sort. It
    // reorders the caller's vector, which does not disturb a later call.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

BackendLoadResult RunBackendLoad(const BackendLoadOptions& options) {
    BackendLoadResult result;
    Shared shared(options);
    LoadClient setup(shared, 0);

    // Accounts with balances to spend from, and the stock before the run.
    for (int i = 0; i < options.accounts; ++i) {
        auto book = std::make_unique<Book>();
        // An empty UID has the backend assign one, which the reply returns and the ledger then
        // uses.
        Reply login = setup.Post("gateway/login", {{"Time", Now()}, {"UID", ""}});
        book->uid = login.body.is_object() ? login.body.value("UID", "") : "";
        Reply grant = setup.Post(
            "gateway/sett",
            {{"Diamond", "100000"}, {"Gold", "1000000"}, {"Points", "500000"}, {"UID", book->uid}});
        // Read back rather than assumed, so whatever a new account holds besides the grant is part
        // of its start.
        auto start = ReadAccount(setup, options, book->uid);
        if (!login.Succeeded() || !grant.Succeeded() || !start) {
            result.faults.push_back("the accounts could not be set up: " + login.Text() + " / " +
                                    grant.Text());
            return result;
        }
        book->start = *start;
        shared.books.push_back(std::move(book));
    }
    auto startStock = ReadStock(setup, options);
    if (!startStock) {
        result.faults.push_back("goods " + std::to_string(options.goodsId) + " is not in the goods list");
        return result;
    }

    std::vector<std::unique_ptr<LoadClient>> clients;
    // Spreads the clients in turn: 50 clients on three backends make 17, 17 and 16.
    for (int i = 0; i < options.clients; ++i)
        clients.push_back(
            std::make_unique<LoadClient>(shared, i % static_cast<int>(options.baseUrls.size())));
    auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < options.clients; ++i) {
        // Each thread has its own client and its own generator, seeded one apart, so neither needs
        // a lock.
        threads.emplace_back([&shared, &client = *clients[static_cast<size_t>(i)], seed = options.seed + i] {
            std::mt19937_64 random(seed);
            // sent also includes the setup: four requests per account and one for the stock, 81
            // for 20 accounts. Threads already past this test still finish their operation, so the
            // total can end slightly above the limit.
            while (!shared.stop && shared.sent < shared.options.maxRequests)
                RunOne(shared, client, random);
        });
    }
    auto duration = std::chrono::duration<double>(options.seconds);
    // Without a midway function there is nothing left to do. With one, a run that reaches
    // maxRequests before half time ends without calling it.
    bool midwayDone = !options.midway;
    while (Clock::now() - begin < duration && shared.sent < options.maxRequests) {
        if (!midwayDone && Clock::now() - begin >= duration / 2) {
            // Must come before the kill: a request can fail while midway is still running, and
            // would otherwise be reported.
            shared.killing = true;
            options.midway();
            midwayDone = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    shared.stop = true;
    for (auto& thread : threads)
        thread.join();
    // Taken after the join, because requests still under way at the stop also count as answered.
    result.seconds = std::chrono::duration<double>(Clock::now() - begin).count();

    std::vector<double> latencies;
    // Setup and reading back use clients of their own, so their requests do not enter the
    // latencies.
    for (auto& client : clients)
        latencies.insert(latencies.end(), client->latencies.begin(), client->latencies.end());
    result.answered = latencies.size();
    result.unanswered = shared.unanswered;
    result.soldOut = shared.soldOut;
    result.requestsPerSecond = static_cast<double>(result.answered) / result.seconds;
    result.p50Milliseconds = Percentile(latencies, 0.50);
    result.p99Milliseconds = Percentile(latencies, 0.99);

    // Read back through a backend that still runs.
    int live = 0;
    // Passes over the killed backend only: with backend 0 killed this gives 1, and otherwise 0.
    while (live < static_cast<int>(options.baseUrls.size()) &&
           (live == options.killedBackend && options.midway))
        ++live;
    LoadClient reader(shared, live);
    Check(shared, reader, *startStock);
    // Copied last, so that it includes what Check found.
    result.faults.insert(result.faults.end(), shared.faults.begin(), shared.faults.end());
    return result;
}

}  // namespace test
