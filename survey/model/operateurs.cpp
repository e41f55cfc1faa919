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

namespace {

const std::array<QString, 6> OperateursFormule = {
    QStringLiteral("="),  QStringLiteral(">"),  QStringLiteral("<"),
    QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>"),
};

} // namespace

QString GetOperateurTexte(int code)
{
    return code >= 1 && code <= 5 ? OperateursFormule[static_cast<size_t>(code)] : OperateursFormule[0];
}

bool RecupCodeOperateur(const QString& texte, int& code)
{
    for (size_t i = 0; i < OperateursFormule.size(); ++i)
        if (OperateursFormule[i] == texte) {
            code = static_cast<int>(i);
            return true;
        }
    return false;
}
