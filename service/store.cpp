#include "service/store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_map>

#include "service/connection_pool.h"
#include "service/schema.h"
#include "service/secrets.h"

namespace kesp::service {
namespace {

std::atomic<int> connectionCounter{0};

// Two connections a core: one can run while the other's thread sends or waits.
std::size_t PoolSize() {
    return 2 * std::max(1u, std::thread::hardware_concurrency());
}
// A password hash takes a core for a good while: a few at once keep log-ins moving without taking
// the machine from the reads. The others wait their turn, a bounded number and not for longer than
// the game waits for an answer; those turned away are refused.
constexpr ConnectionPool::Queue kPasswordQueue{32, std::chrono::seconds(2)};

QSqlDatabase OpenConnection(const Store::Settings& settings) {
    QSqlDatabase db = QSqlDatabase::addDatabase(settings.postgres ? "QPSQL" : "QSQLITE",
                                                QStringLiteral("kesp-%1").arg(connectionCounter++));
    db.setDatabaseName(settings.name);
    if (settings.postgres) {
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        // No statement may keep a connection of the small pool for long.
        db.setConnectOptions("connect_timeout=5;options='-c statement_timeout=10000'");
    } else {
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    }
    if (db.open() && !settings.postgres) {
        // Every answered "ok" is on disk before it is sent.
        Execute(db, "PRAGMA journal_mode=WAL");
        Execute(db, "PRAGMA synchronous=FULL");
    }
    return db;
}

bool MigrateOn(QSqlDatabase& db, bool postgres, std::string& error) {
    if (!db.isOpen()) {
        error = "cannot open the database: " + db.lastError().text().toStdString();
        return false;
    }
    if (!Execute(db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) {
        error = "cannot create the schema table: " + db.lastError().text().toStdString();
        return false;
    }
    const auto migrations = SchemaMigrations(postgres);
    for (std::size_t version = 1; version <= migrations.size(); ++version) {
        Transaction transaction(db, postgres);
        const auto seen =
            Select(db, "SELECT COUNT(*) FROM schema_version WHERE version >= ?", {static_cast<int>(version)});
        if (!transaction.Began() || !seen) {
            error = "cannot read the schema version: " + db.lastError().text().toStdString();
            return false;
        }
        if ((*seen)[0][0].toInt() > 0) continue;
        for (const QString& statement : migrations[version - 1]) {
            if (!Execute(db, statement)) {
                error = "migration " + std::to_string(version) +
                        " failed: " + db.lastError().text().toStdString();
                return false;
            }
        }
        if (!Execute(db, "INSERT INTO schema_version (version) VALUES (?)", {static_cast<int>(version)}) ||
            !transaction.Commit()) {
            error = "cannot record migration " + std::to_string(version);
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadDatabaseUrl(const std::string& text, Store::Settings& settings) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "postgresql" && url.scheme() != "postgres") ||
        url.host().isEmpty() || url.path().size() < 2)
        return false;
    settings = {true, url.host(), url.userName(), url.password(), url.path().mid(1), url.port(5432)};
    return true;
}

std::optional<Store> Store::Open(const std::string& sqliteFile, const std::string& databaseUrl,
                                 std::string& error) {
    Store store;
    if (databaseUrl.empty()) {
        store.settings_.name = QString::fromStdString(sqliteFile);
    } else if (!ReadDatabaseUrl(databaseUrl, store.settings_)) {
        error = "the database address must read postgresql://USER:PASSWORD@HOST:PORT/DATABASE";
        return std::nullopt;
    }
    const auto open = [settings = store.settings_] { return OpenConnection(settings); };
    store.pool_ = std::make_shared<ConnectionPool>(PoolSize(), open);
    store.passwordPool_ = std::make_shared<ConnectionPool>(kConcurrentPasswordHashes, open, kPasswordQueue);
    return store;
}

PoolTiming Store::Use(const std::function<void(QSqlDatabase&)>& work) const {
    return pool_->Run(work);
}

bool Store::Post(ConnectionPool::Work work) const {
    return pool_->Post(std::move(work));
}

PoolTiming Store::UseForPasswords(const std::function<void(QSqlDatabase&)>& work) const {
    return passwordPool_->Run(work);
}

bool Store::Migrate(std::string& error) {
    bool migrated = false;
    Use([&](QSqlDatabase& db) { migrated = MigrateOn(db, settings_.postgres, error); });
    return migrated;
}

namespace {

// Statements stay prepared on their thread's connection: PostgreSQL would otherwise prepare and
// release each one in two extra round trips. A statement that fails is prepared afresh next time
// (its connection may have been opened again).
class PreparedStatement {
  public:
    PreparedStatement(QSqlDatabase& db, const QString& sql, const std::vector<QVariant>& values) {
        thread_local std::unordered_map<QString, QSqlQuery> statements;
        const QString key = db.connectionName() + '\n' + sql;
        auto found = statements.find(key);
        if (found == statements.end()) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (!query.prepare(sql)) return;
            found = statements.emplace(key, std::move(query)).first;
        }
        query_ = &found->second;
        for (int i = 0; i < static_cast<int>(values.size()); ++i) query_->bindValue(i, values[i]);
        if (!query_->exec()) {
            statements.erase(found);
            query_ = nullptr;
        }
    }
    // Done with the results: an SQLite statement left open would hold its read transaction.
    ~PreparedStatement() {
        if (query_) query_->finish();
    }
    QSqlQuery* Query() { return query_; }

  private:
    QSqlQuery* query_ = nullptr;
};

}  // namespace

std::optional<Rows> Select(QSqlDatabase& db, const QString& sql, const std::vector<QVariant>& values) {
    PreparedStatement statement(db, sql, values);
    QSqlQuery* query = statement.Query();
    if (!query) return std::nullopt;
    Rows rows;
    const int columns = query->record().count();
    while (query->next()) {
        Row row;
        for (int i = 0; i < columns; ++i) row.push_back(query->value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool Execute(QSqlDatabase& db, const QString& sql, const std::vector<QVariant>& values) {
    if (values.empty()) {
        QSqlQuery query(db);
        return query.exec(sql);
    }
    PreparedStatement statement(db, sql, values);
    return statement.Query() != nullptr;
}

Transaction::Transaction(QSqlDatabase& db, bool postgres) : db_(db) {
    began_ = db_.isOpen() && Execute(db_, postgres ? "BEGIN" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (began_ && !done_) Execute(db_, "ROLLBACK");
}

bool Transaction::Commit() {
    if (!began_ || done_) return false;
    done_ = Execute(db_, "COMMIT");
    return done_;
}

bool ExecuteCommitted(QSqlDatabase& db, bool postgres, const QString& sql,
                      const std::vector<QVariant>& values) {
    Transaction transaction(db, postgres);
    return transaction.Began() && Execute(db, sql, values) && transaction.Commit();
}

}  // namespace kesp::service
