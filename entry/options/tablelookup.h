#pragma once
#include "platform/exception.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>
#include <QStringList>

// A table that answers look-ups ("@VISUALISERDB(" grids and look-up
// questions name database tables): find the first record whose first field
// holds a value, then read its fields.
class TTableLookUp
{
public:
    virtual ~TTableLookUp() = default;
    virtual qint32 FieldCount() const = 0;
    // Makes the first record whose first field equals `valeur` current; false
    // (no current record) when none does.
    virtual bool Locate(const QString& valeur) = 0;
    // Field `champ` (1-based) of the current record as text; empty without
    // a current record or out of range.
    virtual QString FieldText(qint32 champ) const = 0;
    // The fields' names in order, and every record as the texts of its
    // fields: what a database grid shows. A table that cannot be browsed
    // raises ETableIllisible.
    virtual QStringList FieldNames() const;
    virtual QList<QStringList> Records();
    // Writes field `champ` (1-based) of the current record in place, on
    // disk before it returns; raises ETableIllisible when the table cannot
    // be written, has no current record or no such field, and
    // EValeurHorsChamp, writing nothing, when the field cannot hold the
    // value whole.
    virtual void SetFieldText(qint32 champ, const QString& valeur);
};

// A table that cannot be read (damaged, or of a kind this platform has no
// reader for).
SAISIE_DECLARE_EXCEPTION(ETableIllisible, Exception)
// A value a look-up's field cannot hold whole (too long, not of its kind,
// beyond its bounds); its text says why. Nothing was written.
SAISIE_DECLARE_EXCEPTION(EValeurHorsChamp, Exception)

// Opens the tables named in questionnaires, behind a seam that tests
// replace. The platform reads dBASE tables (".dbf"; a name without extension
// is looked for with ".dbf"); other kinds are unreadable.
class TableSource
{
public:
    using Handler = std::function<std::unique_ptr<TTableLookUp>(const QString& nom)>;

    // The open table; raises ETableIllisible when it cannot be read.
    static std::unique_ptr<TTableLookUp> Ouvrir(const QString& nom);
    // Installs a handler and returns the previous one; an empty handler
    // restores the platform's readers.
    static Handler SetHandler(Handler handler);
};
