#pragma once

#include <QString>
#include <array>

namespace qv
{

// What the "Show Me Screen" link of a topic does.
enum class TopicLink {
    None,       // the link is hidden
    Sample,     // a box that explains the link
    Open,       // opens the topic's window
    OpenAndAdd, // opens the topic's window and starts a new record in it
    NewContract // loads the new-contract window and starts a contract
};

// One topic of the navigation wizard: a node of its topic list keyed "P"
// followed by the number.
struct WizardTopic {
    int number;
    const char* caption;
    int parent;       // the group's number, or -1 for a group or the welcome
    int minimumLevel; // the lowest security level that sees the topic
    int section;      // the topic whose section line it shows (1, 13), or 0
    const char* window;
    TopicLink link;
};

inline constexpr int kLastTopic = 18;

// The topics in number order.
const std::array<WizardTopic, kLastTopic + 1>& WizardTopics();

// The line under the wizard's title for a topic; empty for the welcome and
// for any number outside the topics.
QString TopicSectionLine(int topic);

// The help text of a topic as the user with `securityLevel` reads it (the
// welcome speaks of setting up the application only from level 2 on); empty
// for any number outside the topics. Line breaks are CR LF, some of them a
// lone CR.
QString TopicHelpText(int topic, int securityLevel);

} // namespace qv
