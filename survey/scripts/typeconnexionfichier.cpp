/*
 * Classes a data file by the text of its name alone, without opening it.
 */
#include "survey/scripts/typeconnexionfichier.h"

#include "base/numberfunctions.h"
#include "platform/winpath.h"

int GetTypeConnexionFichier(const QString& NomFichier)
{
    if (NomFichier.isEmpty())
        return 0;
    if (!HasDrive(NomFichier))
        return 4;
    const QString extension = ExtractFileExt(NomFichier).toUpper();
    if (extension == QLatin1String(".CSV"))
        return 2;
    if (extension == QLatin1String(".DB"))
        return 5;
    if (extension == QLatin1String(".DBF"))
        return 6;
    // At least one character must follow the letter: ".S12" tests "12" and gives 3, while ".S"
    // alone falls through to 1.
    if (extension.size() > 2 && (extension.at(1) == u'S' || extension.at(1) == u'G') &&
        EstEntier(extension.mid(2)))
        return 3;
    return 1;
}
