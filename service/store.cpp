#include "service/store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>
#include <unordered_map>

#include "service/schema.h"

namespace kesp::service {
namespace {

std::atomic<int> connectionCounter{0};

}  // namespace

std::optional<Store> Store::Open(const std::string& sqliteFile, const std::string& databaseUrl,
                                 std::string& error) {
    Store store;
    if (databaseUrl.empty()) {
        store.name_ = QString::fromStdString(sqliteFile);
        return store;
    }
    const QUrl url(QString::fromStdString(databaseUrl), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "postgresql" && url.scheme() != "postgres") ||
        url.host().isEmpty() || url.path().size() < 2) {
        error = "the database address must read postgresql://USER:PASSWORD@HOST:PORT/DATABASE";
        return std::nullopt;
    }
    store.postgres_ = true;
    store.host_ = url.host();
    store.port_ = url.port(5432);
    store.user_ = url.userName();
    store.password_ = url.password();
    store.name_ = url.path().mid(1);
    return store;
}

QSqlDatabase Store::Connection() const {
    // Kept per thread: looking a connection up by name takes Qt's global lock on every request.
    thread_local QSqlDatabase db;
    if (db.isValid()) {
        if (!db.isOpen()) db.open();
        return db;
    }
    db = QSqlDatabase::addDatabase(postgres_ ? "QPSQL" : "QSQLITE",
                                   QStringLiteral("kesp-%1").arg(connectionCounter++));
    db.setDatabaseName(name_);
    if (postgres_) {
        db.setHostName(host_);
        db.setPort(port_);
        db.setUserName(user_);
        db.setPassword(password_);
        db.setConnectOptions("connect_timeout=5");
    } else {
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    }
    if (db.open() && !postgres_) {
        // Every answered "ok" is on disk before it is sent.
        Execute(db, "PRAGMA journal_mode=WAL");
        Execute(db, "PRAGMA synchronous=FULL");
    }
    return db;
}

bool Store::Migrate(std::string& error) {
    QSqlDatabase db = Connection();
    if (!db.isOpen()) {
        error = "cannot open the database: " + db.lastError().text().toStdString();
        return false;
    }
    if (!Execute(db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) {
        error = "cannot create the schema table: " + db.lastError().text().toStdString();
        return false;
    }
    const auto migrations = SchemaMigrations(postgres_);
    for (std::size_t version = 1; version <= migrations.size(); ++version) {
        Transaction transaction(db, postgres_);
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
