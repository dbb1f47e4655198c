/*
 * Pins how an event keeps and calls its listeners: in the order they were added, duplicates
 * included, over the list as it stood when the raise began, and only up to the first exception.
 * Listeners write to a shared journal, which the tests compare with the expected calls. A listener
 * is matched for removal by its target and method, and the event shares ownership of the target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/fish_events/events_manager.h"

namespace {

// Holds a plain pointer to the journal, so the journal must outlive every raise that can reach
// this listener.
struct Listener {
    explicit Listener(std::vector<std::string>* journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    void Heard() { journal->push_back(name); }
    void Modifier(ModifierType type, float time, float value) {
        // The type is written as its number, and std::to_string prints six decimals, so 2.5
        // becomes "2.500000".
        journal->push_back(name + std::to_string(static_cast<int>(type)) + "/" + std::to_string(time) + "/" +
                           std::to_string(value));
    }
    void Fail() { throw std::runtime_error("listener failed"); }
    std::vector<std::string>* journal;
    std::string name;
};

}  // namespace

TEST(Evt, RaisingWithoutListenersRunsOnlyTheNoOp) {
    EXPECT_NO_THROW(EventsManager::OnGameOver().Invoke());
    EXPECT_NO_THROW(EventsManager::OnTransform().Inovoke(FishKind::shark));
    // The last listener removed leaves the no-op: the event still raises, and reaches nobody.
    std::vector<std::string> journal;
    auto a = std::make_shared<Listener>(&journal, "a");
    Evt<ModifierType, float, float> evt;
    evt.AddListener({a, &Listener::Modifier});
    evt.RemoveListener({a, &Listener::Modifier});
    EXPECT_NO_THROW(evt.Inovoke(ModifierType::speedUp, 1.0f, 2.0f));
    EXPECT_TRUE(journal.empty());
}

TEST(Evt, DuplicatesRunTwiceAndRemovalTakesTheLastOccurrence) {
    std::vector<std::string> journal;
    auto a = std::make_shared<Listener>(&journal, "a");
    auto b = std::make_shared<Listener>(&journal, "b");
    Evt<> evt;
    evt.AddListener({a, &Listener::Heard});
    evt.AddListener({b, &Listener::Heard});
    evt.AddListener({a, &Listener::Heard});
    evt.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    journal.clear();
    // From a, b, a the last a goes and leaves a, b; taking the first one would leave b, a.
    evt.RemoveListener({a, &Listener::Heard});
    evt.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

    journal.clear();
    auto stranger = std::make_shared<Listener>(&journal, "x");
    evt.RemoveListener({stranger, &Listener::Heard});  // never added: nothing changes
    evt.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST(Evt, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> journal;
    Evt<> evt;
    auto late = std::make_shared<Listener>(&journal, "late");
    auto first = std::make_shared<Listener>(&journal, "first");
    // Adds `late` and removes `first` while the event is being raised.
    struct Changer {
        // A plain pointer: the event already shares ownership of the changer, so the event must
        // outlive its use here.
        Evt<>* evt;
        std::shared_ptr<Listener> late, first;
        void Change() {
            evt->AddListener({late, &Listener::Heard});
            evt->RemoveListener({first, &Listener::Heard});
        }
    };
    auto changer = std::make_shared<Changer>(Changer{&evt, late, first});
    evt.AddListener({changer, &Changer::Change});
    evt.AddListener({first, &Listener::Heard});

    evt.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    journal.clear();
    // Without this, the next raise would run `Change` again and add `late` a second time.
    evt.RemoveListener({changer, &Changer::Change});
    evt.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

TEST(Evt, AFailingListenerEndsTheRaise) {
    std::vector<std::string> journal;
    auto a = std::make_shared<Listener>(&journal, "a");
    Evt<> evt;
    evt.AddListener({a, &Listener::Fail});
    evt.AddListener({a, &Listener::Heard});
    EXPECT_THROW(evt.Invoke(), std::runtime_error);
    // The exception leaves `Invoke` before the second listener is reached, so nothing is written.
    EXPECT_TRUE(journal.empty());
}

TEST(Evt, ValuesReachListenersAndListenersKeepTheirTargetsAlive) {
    std::vector<std::string> journal;
    auto manager = std::make_shared<Listener>(&journal, "m");
    std::weak_ptr<Listener> watch = manager;
    Evt<ModifierType, float, float> evt;
    evt.AddListener({manager, &Listener::Modifier});
    // From here the event holds the only strong reference to the listener.
    manager.reset();
    ASSERT_FALSE(watch.expired());

    evt.Inovoke(ModifierType::sheild, 2.5f, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"m4/2.500000/0.500000"}));

    // `lock` makes a temporary owner that dies at the end of this statement, so once the entry is
    // removed no owner is left and the weak pointer expires.
    evt.RemoveListener({watch.lock(), &Listener::Modifier});
    EXPECT_TRUE(watch.expired());
}
