#pragma once
// The document writes its pages with routines built in the libraries above
// it (the page skeleton, the page scripts, the navigation functions). Those
// libraries register them here by name at start-up; the page writer calls
// what is registered, and a name nothing answers to writes nothing.
#include <functional>
#include <QString>

class TLDVNode;
class TLDVPageHTML;
class TOptionDoc;
class TStringList;

// What one call may need; each routine reads the fields it uses.
struct TContexteEmetteur
{
    TLDVNode* Document = nullptr;
    TOptionDoc* Options = nullptr;
    TLDVPageHTML* Pages = nullptr;
    TStringList* Lignes = nullptr; // where the routine appends
    QString Titre;
    QString Charset;
    int NbPages = 0;
    int Page = -1; // 1-based; -1 every page, -2 a list of pages
    bool VerifAvtSubmit = false;
    QString Texte; // a routine that returns one text leaves it here
};

using TEmetteurPage = std::function<void(TContexteEmetteur& Contexte)>;

// A second registration under the same name (compared without case)
// replaces the first.
void EnregistreEmetteurPage(const QString& Nom, TEmetteurPage Emetteur);
// False when nothing is registered under that name.
bool AppelleEmetteurPage(const QString& Nom, TContexteEmetteur& Contexte);
bool EmetteurPageEnregistre(const QString& Nom);
