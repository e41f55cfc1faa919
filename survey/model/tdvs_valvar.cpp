/*
 * Stores script variables as list lines, the name in the string and the expression in the attached
 * object, and joins the two again as a declaration.
 */
#include "survey/model/tdvs_valvar.h"

int TDVS_ValVar::Add(const QString& S, const QString& Value, qint32 IdxLDV)
{
    return AddObject(S, new TDVS_ValObject(Value, IdxLDV));
}

QString TDVS_ValVar::AddVar(const QString& Variable, const QString& Test, qint32 IdxLDV)
{
    if (IndexOf(Variable) < 0) {
        Add(Variable, Test, IdxLDV);
        return Variable;
    }
    // With "x" and "x1" taken, the answer is "x2"; callers must use the name returned, not the one
    // they asked for.
    for (int i = 1; i <= 9999; ++i) {
        const QString nom = Variable + QString::number(i);
        if (IndexOf(nom) < 0) {
            Add(nom, Test, IdxLDV);
            return nom;
        }
    }
    return Variable;
}

bool TDVS_ValVar::setTestToVar(const QString& Variable, const QString& Test)
{
    const int i = IndexOf(Variable);
    if (i < 0)
        return false;
    GetValObject(i)->SetJavaScript(Test);
    return true;
}

QString TDVS_ValVar::GetDeclaration(int Index) const
{
    const TDVS_ValObject* o = GetValObject(Index);
    return Strings(Index) + u'=' + (o ? o->JavaScript() : QString());
}

// Null when the line's object is absent or of another class.
TDVS_ValObject* TDVS_ValVar::GetValObject(int Index) const
{
    return dynamic_cast<TDVS_ValObject*>(Objects(Index));
}
