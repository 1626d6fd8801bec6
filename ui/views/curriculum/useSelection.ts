import { useCallback, useState } from "react";
import type { Subject } from "../../../model";
import type { NavigationTarget } from "../../shell/navigation";

interface PendingSubject {
  knownIds: ReadonlySet<string>;
  title: string;
}

/**
 * Which subject and content the view shows. The selected subject may name a subject that no
 * longer exists; the first subject is then shown.
 */
export function useSelection(subjects: readonly Subject[], target: NavigationTarget | undefined) {
  const [subjectId, setSubjectId] = useState<string | null>(
    () => target?.subjectId ?? subjects[0]?.id ?? null,
  );
  const [nodeId, setNodeId] = useState<string | null>(null);
  const [seenTarget, setSeenTarget] = useState(target);
  const [pending, setPending] = useState<PendingSubject | null>(null);
  const [seenSubjects, setSeenSubjects] = useState(subjects);

  // Each navigation hands over a new target object, also to the view already shown.
  if (target !== seenTarget) {
    setSeenTarget(target);
    if (target?.subjectId !== undefined) {
      setSubjectId(target.subjectId);
      setNodeId(null);
    }
  }

  // The model gives a new subject its id, so the one just created is recognised as the first
  // subject with the saved title that was not there before the save.
  if (subjects !== seenSubjects) {
    setSeenSubjects(subjects);
    const created =
      pending &&
      subjects.find(
        (subject) => !pending.knownIds.has(subject.id) && subject.title === pending.title,
      );
    if (created) {
      setSubjectId(created.id);
      setNodeId(null);
      setPending(null);
    }
  }

  const chooseSubject = useCallback((id: string | null) => {
    setSubjectId(id);
    setNodeId(null);
  }, []);

  const shownSubject = subjects.find((subject) => subject.id === subjectId) ?? subjects[0];

  return {
    shownSubject,
    selectedNodeId: nodeId,
    chooseSubject,
    chooseNode: setNodeId,
    expectNewSubject(title: string) {
      setPending({ knownIds: new Set(subjects.map((subject) => subject.id)), title });
    },
    forgetNewSubject() {
      setPending(null);
    },
  };
}
