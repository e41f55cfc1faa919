/*
 * Works out the registry keys and folders of the maker and of a product. Resource folders are read
 * from the registry, while documents and application data folders are built by adding the maker's
 * name, then the product's, to a system folder. GetDossierRessources joins both ways, trying the
 * product's registry entry, the maker's resource folder, then the product's documents folder. A
 * blank text means that nothing was found, and it is tested before a name is added to it.
 */
#include "base/programfolders.h"

#include "base/systemfunctions.h"
#include "platform/tregistry.h"
#include "platform/winpath.h"

namespace {

struct Produit
{
    const char* Cle;
    const char* Nom;
};

// Only this program's own entry (43) is ever read; the other rows of the
// maker's table (0 to 46: other products and earlier versions) are left empty.
Produit EntreeProduit(int produit)
{
    // Brings negative numbers into 0 to 127 as well: 171 and -85 both give 43.
    const int index = ((produit % 128) + 128) % 128;
    if (index == ProduitVultar7)
        return {"SOFTWARE\\Marlow Field\\Vultar 7", "Vultar 7"};
    return {"", ""};
}

QString ReadResourceDir(const QString& key)
{
    if (key.isEmpty())
        return {};
    TRegistry reg(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(key))
        return {};
    return reg.ReadString(QStringLiteral("ResourceDir"));
}

// folder + separator + name + separator, in the folder's own style.
QString SousDossier(const QString& folder, const QString& name)
{
    return IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(folder) + name);
}

bool EstVide(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

QString GetCleEditeur()
{
    return QStringLiteral("SOFTWARE\\Marlow Field\\");
}

QString ProductRegistryKey(int produit)
{
    return QString::fromUtf8(EntreeProduit(produit).Cle);
}

QString GetNomProduit(int produit)
{
    return QString::fromUtf8(EntreeProduit(produit).Nom);
}

QString GetResourceDirEditeur()
{
    return ReadResourceDir(GetCleEditeur());
}

QString GetResourceDirProduit(int produit)
{
    return ReadResourceDir(ProductRegistryKey(produit));
}

QString GetDossierRessourcesEditeur()
{
    const QString r = GetResourceDirEditeur();
    if (EstVide(r))
        return r;
    // The registry value may already end with the maker's folder; the name is added only when
    // missing, and the final separator is set aside so that it cannot hide a match.
    if (!ExcludeTrailingPathDelimiter(r).endsWith(SNomDossierEditeur, Qt::CaseInsensitive))
        return SousDossier(r, SNomDossierEditeur);
    return r;
}

QString GetDossierRessources(int produit)
{
    QString r = GetResourceDirProduit(produit);
    if (EstVide(r)) {
        r = GetDossierRessourcesEditeur();
        // The maker folder may come back as read, without its final separator:
        // the product name still goes below it, not glued to it.
        if (!EstVide(r))
            r = IncludeTrailingPathDelimiter(r) + GetNomProduit(produit);
    }
    if (EstVide(r))
        r = GetDossierDocumentsProduit(produit);
    if (!r.isEmpty())
        r = IncludeTrailingPathDelimiter(r);
    return r;
}

QString GetDossierDocumentsEditeur()
{
    const QString docs = GetDossierDocumentsCommuns();
    return docs.isEmpty() ? QString() : SousDossier(docs, SNomDossierEditeur);
}

QString GetDossierDocumentsProduit(int produit)
{
    const QString editeur = GetDossierDocumentsEditeur();
    const QString nom = GetNomProduit(produit);
    // `editeur` already ends with a separator, so the name follows directly. Without the test on
    // `nom`, an unknown product would get the maker's own folder.
    return editeur.isEmpty() || nom.isEmpty() ? QString() : IncludeTrailingPathDelimiter(editeur + nom);
}

QString GetDossierAppDataEditeur()
{
    const QString appData = GetDossierAppData();
    return appData.isEmpty() ? QString() : SousDossier(appData, SNomDossierEditeur);
}

QString GetDossierAppDataProduit(int produit)
{
    const QString editeur = GetDossierAppDataEditeur();
    const QString nom = GetNomProduit(produit);
    return editeur.isEmpty() || nom.isEmpty() ? QString() : IncludeTrailingPathDelimiter(editeur + nom);
}

QString GetDossierCommun()
{
    const QString editeur = GetDossierDocumentsEditeur();
    // This folder sits beside the product folders, below the maker's documents folder.
    return editeur.isEmpty() ? QString() : IncludeTrailingPathDelimiter(editeur + QStringLiteral("common"));
}
