import { useMemo } from "react";
import type { CalendarDay, Workspace } from "../../../model";
import { agendaOf } from "./agenda";
import { curriculumFigures, doneOnDay, recentMaterials } from "./studyFigures";
import { weekActivity } from "./weekActivity";

/**
 * Everything the dashboard shows, worked out once per list: an action returns the lists it did
 * not change as the same arrays, so a timer checkpoint recomputes only the study figures.
 */
export function useDashboardFigures(data: Workspace, today: CalendarDay) {
  const { tasks, subjects, nodes, resources, sessions } = data;
  const agenda = useMemo(() => agendaOf(tasks, today), [tasks, today]);
  const doneToday = useMemo(() => doneOnDay(tasks, today), [tasks, today]);
  const curriculum = useMemo(() => curriculumFigures(subjects, nodes), [subjects, nodes]);
  const recent = useMemo(() => recentMaterials(resources), [resources]);
  const week = useMemo(() => weekActivity(sessions, today), [sessions, today]);
  // The week ends today.
  const todayFocusMs = week.days[week.days.length - 1].focusMs;
  const subjectsById = useMemo(
    () => new Map(subjects.map((subject) => [subject.id, subject])),
    [subjects],
  );
  return { agenda, doneToday, curriculum, recent, week, todayFocusMs, subjectsById };
}

export type DashboardFigures = ReturnType<typeof useDashboardFigures>;
