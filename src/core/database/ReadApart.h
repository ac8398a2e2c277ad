#pragma once

#include "Database.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv
{

// Reads made one after another on a connection of their own (opened as the
// program's one is) in a thread of their own, in one transaction that sees
// the database as it stood at the first: the window goes on while a server
// works through a long table. Ending them stops the read under way, without
// waiting for it to end. Made, started and ended on the thread that owns the
// program's connection.
class ReadApart : public QObject
{
    Q_OBJECT

public:
    struct Read {
        QString sql;
        QVariantList values;
        // Made ready on the reads' thread from the rows of the read before
        // (none for the first); it may use nothing but what it holds.
        std::function<void(Read& read, const QueryRows* before)> ready;
    };

    // Whether reads can be made apart: the program is connected to a
    // server. The embedded file is read in steps instead, each as quick as
    // the file.
    static bool possible();

    explicit ReadApart(std::vector<Read> reads, QObject* parent = nullptr);
    ~ReadApart() override;
    ReadApart(const ReadApart&) = delete;
    ReadApart& operator=(const ReadApart&) = delete;

    void start();
    // Stops the reads (as ending them does) and lets go of what they read
    // only when this ends.
    void stop();
    // The rows of the read at `n`, once it is done; none before and after a
    // failure.
    std::optional<QueryRows> rows(std::size_t n) const;
    bool failed() const;

signals:
    // Another read is done, or the reads failed.
    void progressed();

public:
    // What the reads' thread fills and the owner stops them by; it outlives
    // the owner while a read still ends.
    struct Shared;

private:
    static void run(const std::shared_ptr<Shared>& shared, const std::vector<Read>& reads,
                    const ConnectionSettings& connection);

    std::vector<Read> reads_;
    ConnectionSettings connection_;
    bool started_ = false;
    std::shared_ptr<Shared> shared_;
};

} // namespace qv
