import { CircleAlert } from "lucide-react";

interface BannerProps {
  role?: "alert" | "status";
  text: string;
}

/** A storage or failure notice at the top of the main region. */
export function Banner({ role, text }: BannerProps) {
  return (
    <div className="banner" role={role}>
      <CircleAlert aria-hidden="true" />
      <span>{text}</span>
    </div>
  );
}
