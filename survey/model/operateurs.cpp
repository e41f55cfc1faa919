#include "survey/model/operateurs.h"

#include <array>

QString GetLibelleOperateur(const QString& operateur)
{
    static const std::array<std::pair<QString, QString>, 9> libelles = {{
        {QStringLiteral("="), QStringLiteral("Egal")},
        {QStringLiteral(">"), QStringLiteral("Supérieur")},
        {QStringLiteral("<"), QStringLiteral("Inférieur")},
        {QStringLiteral(">="), QStringLiteral("Supérieur ou égal")},
        {QStringLiteral("<="), QStringLiteral("Inférieur ou égal")},
        {QStringLiteral("<>"), QStringLiteral("Différent")},
        {QStringLiteral("indexOf"), QStringLiteral("Contient")},
        {QStringLiteral("startindexOf"), QStringLiteral("Commence par")},
        {QStringLiteral("lastindexOf"), QStringLiteral("Finit par")},
    }};
    for (const auto& [texte, libelle] : libelles)
        if (texte.compare(operateur, Qt::CaseInsensitive) == 0)
            return libelle;
    return {};
}
