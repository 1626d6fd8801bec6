import type { ReactNode } from "react";

interface PageHeadingProps {
  title: string;
  description?: string;
  actions?: ReactNode;
}

/** The block that opens every view: its title, a short description and its main actions. */
export function PageHeading({ title, description, actions }: PageHeadingProps) {
  return (
    <header className="page-heading">
      <div>
        <h1>{title}</h1>
        {description !== undefined && <p className="page-description">{description}</p>}
      </div>
      {actions !== undefined && <div className="page-actions">{actions}</div>}
    </header>
  );
}
