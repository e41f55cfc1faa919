/*
 * Opens look-up tables through a replaceable handler, or through the dBASE reader when none is
 * set, and makes browsing and writing raise for tables that do not override them.
 */
#include "entry/options/tablelookup.h"

#include "entry/options/tabledbase.h"
#include "platform/winpath.h"

namespace {

TableSource::Handler& LeHandler()
{
    static TableSource::Handler handler;
    return handler;
}

const QString SExtensionDBase = QStringLiteral(".dbf");

std::unique_ptr<TTableLookUp> OuvrirTable(const QString& nom)
{
    QString fichier = nom;
    // The extension is added only when that file exists; otherwise the name stays bare and is
    // refused below as an unhandled kind.
    if (ExtractFileExt(fichier).isEmpty() && FileExists(fichier + SExtensionDBase))
        fichier += SExtensionDBase;
    if (!SameFileExt(ExtractFileExt(fichier), SExtensionDBase))
        throw ETableIllisible(QStringLiteral("Type de table non géré : %1").arg(nom));
    return TTableDBase::Ouvrir(fichier);
}

} // namespace

QStringList TTableLookUp::FieldNames() const
{
    throw ETableIllisible(QStringLiteral("Table non consultable"));
}

QList<QStringList> TTableLookUp::Records()
{
    throw ETableIllisible(QStringLiteral("Table non consultable"));
}

std::unique_ptr<TTableLookUp> TableSource::Ouvrir(const QString& nom)
{
    return LeHandler() ? LeHandler()(nom) : OuvrirTable(nom);
}

TableSource::Handler TableSource::SetHandler(Handler handler)
{
    // A moved-from std::function has no specified content, so the new handler is assigned at once.
    Handler previous = std::move(LeHandler());
    LeHandler() = std::move(handler);
    return previous;
}

void TTableLookUp::SetFieldText(qint32, const QString&)
{
    throw ETableIllisible(QStringLiteral("Table en lecture seule"));
}
